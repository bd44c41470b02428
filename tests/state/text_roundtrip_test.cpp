// Round trips over generated values (fixed seed): printing, reading and
// printing again gives the same text, and the values come back bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "state/text/event_text.hpp"
#include "state/text/scene_text.hpp"
#include "text_test_support.hpp"

namespace quill::text {
namespace {

using state::Scene;
using state::SceneStore;
using state::Targeted;
using test::bits;
using test::throughText;

// Generator adds whole structs on top of the fixed-seed RandomValues; each test builds its own
// Generator, so each test draws the same sequence on every run.
class Generator : public test::RandomValues {
 public:
  // Eight finite floats, grouped two, one, three, one, one by the braces, the same eight that
  // expectSameBits compares.
  Targeted targeted() {
    return {{finiteFloat(), finiteFloat()},
            finiteFloat(),
            {finiteFloat(), finiteFloat(), finiteFloat()},
            finiteFloat(),
            finiteFloat()};
  }

  Scene scene() {
    Scene s;
    s.scene_hatter = {flag(), flag(), flag()};
    // Pointers let one loop fill all six Targeted members of the scene in place.
    for (Targeted* t : {&s.scene_cam, &s.scene_uiview, &s.scene_light, &s.scene_light2, &s.scene_ojj_trafo,
                        &s.scene_hat_trafo}) {
      *t = targeted();
    }
    s.scene_ojjekt = bytes();
    return s;
  }

  // The brace order has to follow ParamEvent's members; the test below checks them as time, flag,
  // name, slot and value.
  state::ParamEvent event() {
    return {finiteFloat(), flag(), bytes(), std::int32_t(next()), finiteFloat()};
  }
};

// Compares bit patterns, not values, so 0.0 against -0.0 fails; finiteFloat never yields NaN, so
// equal bits are the only thing that counts.
void expectSameBits(const Targeted& a, const Targeted& b) {
  const float fa[] = {a.targeted_rot.x, a.targeted_rot.y, a.targeted_dist, a.targeted_tgt.x,
                      a.targeted_tgt.y, a.targeted_tgt.z, a.targeted_roll, a.targeted_fov};
  const float fb[] = {b.targeted_rot.x, b.targeted_rot.y, b.targeted_dist, b.targeted_tgt.x,
                      b.targeted_tgt.y, b.targeted_tgt.z, b.targeted_roll, b.targeted_fov};
  // Streaming i names which of the eight floats, 0 to 7, came back different.
  for (std::size_t i = 0; i < std::size(fa); ++i) EXPECT_EQ(bits(fa[i]), bits(fb[i])) << i;
}

void expectSameBits(const Scene& a, const Scene& b) {
  EXPECT_EQ(a.scene_hatter, b.scene_hatter);
  expectSameBits(a.scene_cam, b.scene_cam);
  expectSameBits(a.scene_uiview, b.scene_uiview);
  expectSameBits(a.scene_light, b.scene_light);
  expectSameBits(a.scene_light2, b.scene_light2);
  expectSameBits(a.scene_ojj_trafo, b.scene_ojj_trafo);
  expectSameBits(a.scene_hat_trafo, b.scene_hat_trafo);
  EXPECT_EQ(a.scene_ojjekt, b.scene_ojjekt);
}

// Each float goes through both precedences, because a negative number prints bare at one and in
// parentheses at the other, and both spellings must read back exactly.
TEST(RoundTrip, Floats) {
  Generator g;
  for (int i = 0; i < 20000; ++i) {
    const float f = g.finiteFloat();
    for (int prec : {precTop, precArg}) {
      std::string text;
      EXPECT_EQ(bits(throughText(f, prec, &text)), bits(f)) << text;
    }
  }
}

// All 65536 two-byte strings, so every byte is tried next to every other; this covers escapes
// whose meaning depends on the next character, such as a numeric escape followed by a digit.
// ASSERT ends the test at the first failure, and the printed text must be printable ASCII only, 32
// to 126.
TEST(RoundTrip, EveryPairOfBytesInAString) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string s{char(a), char(b)};
      std::string text;
      ASSERT_EQ(throughText(s, precTop, &text), s) << text;
      for (char c : text) ASSERT_TRUE(c >= 32 && c <= 126) << text;
    }
  }
}

TEST(RoundTrip, ByteStrings) {
  Generator g;
  for (int i = 0; i < 20000; ++i) {
    const std::string s = g.bytes();
    std::string text;
    EXPECT_EQ(throughText(s, precTop, &text), s) << text;
  }
}

TEST(RoundTrip, Scenes) {
  Generator g;
  for (int i = 0; i < 500; ++i) {
    const Scene s = g.scene();
    expectSameBits(throughText(s, precTop), s);
    expectSameBits(throughText(s, precArg), s);
  }
}

TEST(RoundTrip, Stores) {
  Generator g;
  for (int i = 0; i < 40; ++i) {
    SceneStore store;
    // n runs from 0 to 11; a repeated random key overwrites its entry, so the store can hold fewer
    // than n scenes.
    const std::uint32_t n = g.next() % 12;
    for (std::uint32_t k = 0; k < n; ++k) store[g.bytes()] = g.scene();
    const SceneStore back = throughText(store, precTop);
    ASSERT_EQ(back.size(), store.size());
    // Pairs entries by position, which assumes both stores iterate their keys in the same order;
    // the size check above keeps b inside back.
    for (auto a = store.cbegin(), b = back.cbegin(); a != store.end(); ++a, ++b) {
      EXPECT_EQ(a->first, b->first);
      expectSameBits(a->second, b->second);
    }
  }
}

TEST(RoundTrip, EventListsAndRecordedEvents) {
  Generator g;
  for (int i = 0; i < 100; ++i) {
    state::ParamEvents events;
    // n runs from 0 to 19, so the empty list is covered too.
    const std::uint32_t n = g.next() % 20;
    for (std::uint32_t k = 0; k < n; ++k) events.push_back(g.event());
    const state::ParamEvents back = throughText(events, precTop);
    ASSERT_EQ(back.size(), events.size());
    for (std::size_t k = 0; k < events.size(); ++k) {
      EXPECT_EQ(bits(back[k].time), bits(events[k].time));
      EXPECT_EQ(back[k].flag, events[k].flag);
      EXPECT_EQ(back[k].name, events[k].name);
      EXPECT_EQ(back[k].slot, events[k].slot);
      EXPECT_EQ(bits(back[k].value), bits(events[k].value));
    }
    // A recorded event is two floats, tried at both precedences like the plain floats.
    const rec::Ev ev{g.finiteFloat(), g.finiteFloat()};
    for (int prec : {precTop, precArg}) {
      const rec::Ev evBack = throughText(ev, prec);
      EXPECT_EQ(bits(evBack.ev_time), bits(ev.ev_time));
      EXPECT_EQ(bits(evBack.ev_value), bits(ev.ev_value));
    }
  }
}

}  // namespace
}  // namespace quill::text
