// The text form of parameter event lists and recorded controller events.
#include <gtest/gtest.h>

#include <string>

#include "state/text/event_text.hpp"

namespace quill::text {
namespace {

using state::ParamEvent;
using state::ParamEvents;

TEST(EventText, ParamEventsPrintAsTuplesWithoutSpaces) {
  EXPECT_EQ(printText(ParamEvents{}), "[]");
  // The fields are time, flag, name, an integer and a value. Flags print as True or False, and
  // there are no spaces.
  EXPECT_EQ(printText(ParamEvent{12.5f, true, "dummy", 3, 0.75f}), "(12.5,True,\"dummy\",3,0.75)");
  // Quotes and backslashes in a name are escaped. The byte 0xe9 prints as a decimal escape, \233,
  // and 1.0e7 prints in exponent form.
  EXPECT_EQ(printText(ParamEvents{{-1.5f, false, "a \"b\"\\", -3, -0.25f}, {0.0f, true, "\xe9", 0, 1.0e7f}}),
            "[(-1.5,False,\"a \\\"b\\\"\\\\\",-3,-0.25),(0.0,True,\"\\233\",0,1.0e7)]");
}

TEST(EventText, ReadsEventListsAsTheRulesAllow) {
  const ParamEvents expected{{12.0f, true, "dummy", 3, -0.75f}, {13.0f, false, "x", -1, 2.0f}};
  // Each text must give the same two events. The second adds spaces, a newline, extra parentheses,
  // "- 0.75" and the name ['x']. The third uses 0x3, (-0.75), 1.3e1, (False) and -0o1, inside an
  // outer pair of parentheses.
  for (const char* text : {"[(12.0,True,\"dummy\",3,-0.75),(13.0,False,\"x\",-1,2.0)]",
                           " [ ( 12 , True , \"dummy\" , 3 , - 0.75 ) ,\n((13,False,['x'],(-1),2)) ]\n ",
                           "([(12.0,True,\"dummy\",0x3,(-0.75)),(1.3e1,(False),\"x\",-0o1,2.0)])"}) {
    EXPECT_EQ(readWholeText<ParamEvents>(text), expected) << text;
  }
  // These are refused in order: 3.0 where an integer is due, trailing text, a missing field, 1 as
  // a flag, an unquoted name, a tuple that is not in a list, an empty text, and 2147483648, which
  // does not fit an int32.
  for (const char* text : {"[(12.0,True,\"dummy\",3.0,0.75)]", "[(12.0,True,\"dummy\",3,0.75)] x",
                           "[(12.0,True,\"dummy\",3)]", "[(12.0,1,\"dummy\",3,0.75)]",
                           "[(12.0,True,dummy,3,0.75)]", "(12.0,True,\"dummy\",3,0.75)", "",
                           "[(12.0,True,\"dummy\",2147483648,0.75)]"}) {
    EXPECT_THROW(readWholeText<ParamEvents>(text), ParseFailure) << text;
  }
}

TEST(EventText, RecordedEvents) {
  const struct {
    rec::Ev ev;
    const char* text;
  } cases[] = {
      {{53.0f, 56.0f / 127.0f}, "Ev {ev_time = 53.0, ev_value = 0.44094488}"},
      {{1846.0f, 1.0f / 127.0f}, "Ev {ev_time = 1846.0, ev_value = 7.874016e-3}"},
      {{0.0f, 1.0f}, "Ev {ev_time = 0.0, ev_value = 1.0}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(printText(c.ev), c.text);
    // Reading the printed text must give back both floats exactly.
    const rec::Ev back = readWholeText<rec::Ev>(c.text);
    EXPECT_EQ(back.ev_time, c.ev.ev_time);
    EXPECT_EQ(back.ev_value, c.ev.ev_value);
  }
  std::string out;
  // With precArg, the record is wrapped in parentheses.
  formatText(out, rec::Ev{53.0f, -1.0f}, precArg);
  EXPECT_EQ(out, "(Ev {ev_time = 53.0, ev_value = -1.0})");

  // Record syntax accepts missing spaces, a tab, a newline and extra parentheses.
  const rec::Ev spaced = readWholeText<rec::Ev>("((Ev{ev_time=53,\n\tev_value = (-1)}))");
  EXPECT_EQ(spaced.ev_time, 53.0f);
  EXPECT_EQ(spaced.ev_value, -1.0f);
  // These are refused in order: fields in the wrong order, a missing field, a repeated field,
  // values by position, "=-" with no space, and a constructor spelt EV.
  for (const char* text : {"Ev {ev_value = 1.0, ev_time = 53.0}", "Ev {ev_time = 53.0}",
                           "Ev {ev_time = 53.0, ev_value = 1.0, ev_value = 1.0}", "Ev 53.0 1.0",
                           "Ev {ev_time = 53.0, ev_value =-1.0}", "EV {ev_time = 53.0, ev_value = 1.0}"}) {
    EXPECT_THROW(readWholeText<rec::Ev>(text), ParseFailure) << text;
  }
}

}  // namespace
}  // namespace quill::text
