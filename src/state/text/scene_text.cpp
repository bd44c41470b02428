/*
 * Prints and reads the Targeted and Scene records and the ViewMode enumeration. Each record lists
 * its fields once in a template that hands them, in order, to formatRecord when printing and to
 * parseRecord when reading.
 */
#include "state/text/scene_text.hpp"

namespace quill::text {

// One field list for both directions, so printer and reader cannot drift.
template <class Record, class F>
static void targetedFields(Record& t, F&& with) {
  // The quoted names are the exact words printed and expected, so renaming one changes the text
  // form.
  with(field("targeted_rot", t.targeted_rot), field("targeted_dist", t.targeted_dist),
       field("targeted_tgt", t.targeted_tgt), field("targeted_roll", t.targeted_roll),
       field("targeted_fov", t.targeted_fov));
}

template <class Record, class F>
static void sceneFields(Record& s, F&& with) {
  with(field("scene_hatter", s.scene_hatter), field("scene_cam", s.scene_cam),
       field("scene_uiview", s.scene_uiview), field("scene_light", s.scene_light),
       field("scene_light2", s.scene_light2), field("scene_ojj_trafo", s.scene_ojj_trafo),
       field("scene_hat_trafo", s.scene_hat_trafo), field("scene_ojjekt", s.scene_ojjekt));
}

void TextForm<state::Targeted>::format(std::string& out, const state::Targeted& t, int prec) {
  targetedFields(t, [&](const auto&... f) { formatRecord(out, prec, "Targeted", f...); });
}

void TextForm<state::Targeted>::parse(Reader& in, int prec, state::Targeted& t) {
  targetedFields(t, [&](const auto&... f) { parseRecord(in, prec, "Targeted", f...); });
}

void TextForm<state::Scene>::format(std::string& out, const state::Scene& s, int prec) {
  sceneFields(s, [&](const auto&... f) { formatRecord(out, prec, "Scene", f...); });
}

void TextForm<state::Scene>::parse(Reader& in, int prec, state::Scene& s) {
  sceneFields(s, [&](const auto&... f) { parseRecord(in, prec, "Scene", f...); });
}

void TextForm<state::ViewMode>::format(std::string& out, state::ViewMode v, int) {
  // Any value other than UIView prints as CamView. The precedence is ignored, since a bare name
  // needs no parentheses.
  out += v == state::ViewMode::UIView ? "UIView" : "CamView";
}

void TextForm<state::ViewMode>::parse(Reader& in, int prec, state::ViewMode& v) {
  // A result of 0 means the first name, UIView; any other result gives CamView.
  v = parseEnumeration(in, prec, {"UIView", "CamView"}) == 0 ? state::ViewMode::UIView
                                                             : state::ViewMode::CamView;
}

}  // namespace quill::text
