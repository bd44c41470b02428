/*
 * Text forms of the two event types. A ParamEvent is a plain five-field tuple in field order and
 * ignores precedence. An Ev is an `Ev` record whose precedence decides the parentheses.
 */
#include "state/text/event_text.hpp"

namespace quill::text {

void TextForm<state::ParamEvent>::format(std::string& out, const state::ParamEvent& e, int) {
  formatTuple(out, e.time, e.flag, e.name, e.slot, e.value);
}

void TextForm<state::ParamEvent>::parse(Reader& in, int, state::ParamEvent& e) {
  parseTuple(in, e.time, e.flag, e.name, e.slot, e.value);
}

void TextForm<rec::Ev>::format(std::string& out, const rec::Ev& e, int prec) {
  formatRecord(out, prec, "Ev", field("ev_time", e.ev_time), field("ev_value", e.ev_value));
}

void TextForm<rec::Ev>::parse(Reader& in, int prec, rec::Ev& e) {
  parseRecord(in, prec, "Ev", field("ev_time", e.ev_time), field("ev_value", e.ev_value));
}

}  // namespace quill::text
