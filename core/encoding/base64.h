// Bytes as base64 text (RFC 4648: A-Z a-z 0-9 + /, padded with = to whole groups of four)
// and back.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace mavek {

void AppendBase64(std::string_view bytes, std::string& out);
// The bytes of the text, which must be exactly what AppendBase64 writes for them (whole
// groups, padding only at the end, the bits that padding leaves over zero), so that bytes
// and text convert back and forth without a change; nothing for any other text. `bad`: where
// the first character that is wrong lies.
std::optional<std::string> DecodeBase64(std::string_view text, size_t* bad = nullptr);

}  // namespace mavek
