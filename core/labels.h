// Captions of new events and the labels under which events are listed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/event.h"

namespace mavek {

// The caption of a new event of this code: the catalogue entry, and for kinds whose caption
// carries a text ": " and the text (cp1251), cut to the caption's 60 characters.
std::string MakeCaption(int code, std::string_view text);

// The text that MakeCaption put behind the catalogue entry and ": "; empty when the
// caption does not begin so.
std::string_view CaptionText(const TQueueEvent& e);

// The label of a listed event (cp1251), by its kind; an unknown code is listed as its caption.
std::string EventLabel(const TQueueEvent& e);

}  // namespace mavek
