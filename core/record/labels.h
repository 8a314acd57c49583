// Captions of new events and the labels under which events are listed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/record/event.h"

namespace mavek {

// The caption of a new event of this code: the catalogue entry, and for kinds whose caption
// carries a text ": " and the text (cp1251), cut to the caption's 60 characters.
std::string MakeCaption(int code, std::string_view text);

// The text that MakeCaption put behind the catalogue entry and ": "; empty when the
// caption does not begin so.
std::string_view CaptionText(const TQueueEvent& e);

// What playback types for a typed text's caption: what follows the kind's name and two
// characters more (the ": " that MakeCaption puts there), wherever the name stands, and from
// the 15th character when the name is missing; empty when the caption ends before.
std::string_view TypedText(std::string_view caption);

// The label under which an event is listed, by its kind; an unknown code is listed as its caption.
std::u16string ListedLabel(const TQueueEvent& e);
// The same in cp1251 (a character that it lacks, such as the × of a picture's size, as '?').
std::string EventLabel(const TQueueEvent& e);

}  // namespace mavek
