#include "core/text/queue_text_words.h"

#include <algorithm>
#include <memory>

#include "core/encoding/cp1251.h"
#include "core/record/key_names.h"
#include "core/record/labels.h"

namespace mavek::queue_text {

Tables::Tables() {
  for (const Kind& k : kKinds) {
    const uint8_t code = k.code;
    auto v = std::find_if(verbs.begin(), verbs.end(), [&](const Verb& known) { return known.word == k.verb; });
    if (v == verbs.end()) v = verbs.insert(verbs.end(), Verb{k.verb, k.words, {code, code, code}});
    std::string& w = words[k.code];
    w = k.verb;
    if (k.words == Shape::ButtonPoint) {
      const int b = static_cast<int>(k.button) - static_cast<int>(Button::Left);
      v->codes[b] = code;
      w.append(" ").append(kButtons[b]);
    }
  }
  for (size_t i = 0; i < verbs.size(); ++i) {
    if (i > 0) verbList += i + 1 == verbs.size() ? u" или " : u", ";
    verbList.append(verbs[i].word.begin(), verbs[i].word.end());
  }
  for (int c = 0; c < kEventCount; ++c) entry[c] = MakeCaption(c, ""), room[c] = CaptionRoom(c);
  for (int vk = 0; vk < 256; ++vk) {
    std::string name = Utf16ToCp1251(KeyName(static_cast<uint16_t>(vk)));
    if (name == " ") name = "SPACE";
    for (char& ch : name) ch = ch == ' ' ? '_' : ch;
    keyWords[vk] = name;
  }
  // Two keys share the name "BREAK": the word goes to the Pause key, the other is written as its code.
  for (int vk = 0; vk < 256; ++vk) {
    for (int later = vk + 1; later < 256; ++later)
      if (!keyWords[vk].empty() && keyWords[vk] == keyWords[later]) keyWords[vk].clear();
  }
  for (int vk = 0; vk < 256; ++vk) {
    if (keyWords[vk].empty()) continue;
    std::string upper = keyWords[vk];
    for (char& ch : upper) ch = AsciiUpper(ch);
    keysByUpperWord.emplace_back(std::move(upper), static_cast<uint8_t>(vk));
  }
  std::sort(keysByUpperWord.begin(), keysByUpperWord.end());
  for (int f = 0; f <= kComboBits; ++f) keysCaption[f] = MakeCaption(ecKeys, Utf16ToCp1251(KeyComboText(f)));
}

const Tables& T() {
  // On the heap: a static Tables would carry its strings' initial state, 75 KB, in the exe.
  static const std::unique_ptr<const Tables> tables = std::make_unique<const Tables>();
  return *tables;
}

void AppendHexDigits(uint32_t v, int digits, std::string& out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int i = digits - 1; i >= 0; --i) out.push_back(kHex[(v >> (4 * i)) & 0xF]);
}

void AppendHex(uint32_t v, int digits, std::string& out) {
  out += "0x";
  AppendHexDigits(v, digits, out);
}

}  // namespace mavek::queue_text
