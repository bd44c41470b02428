#pragma once
// Text form of parameter events and recorded controller events:
//   (12.5,True,"dummy",3,0.75)                    a ParamEvent, as a tuple
//   [(...),(...)]                                 an event list ("[]" when empty)
//   Ev {ev_time = 53.0, ev_value = 0.44094488}    an Ev, "(" ")" at precedence 11
#include "recordings/ev.hpp"
#include "state/param_event.hpp"
#include "state/text/values.hpp"

namespace quill::text {

template <>
struct TextForm<state::ParamEvent> {
  static void format(std::string& out, const state::ParamEvent& e, int prec);
  static void parse(Reader& in, int prec, state::ParamEvent& e);
};

template <>
struct TextForm<rec::Ev> {
  static void format(std::string& out, const rec::Ev& e, int prec);
  static void parse(Reader& in, int prec, rec::Ev& e);
};

}  // namespace quill::text
