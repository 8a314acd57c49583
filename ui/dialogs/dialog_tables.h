// The message dialog's constant tables: title and icon by kind; name, caption and modal
// result by button bit.
#pragma once
#include <string>

#include "core/program_name.h"
#include "platform/dialog_types.h"

namespace mavek {

constexpr int kMessageKindCount = 5;

// The application's title, which the custom kind shows instead of a title of its own.
inline constexpr const char16_t* kApplicationTitle = kProgramName;

inline constexpr const char16_t* KindTitles[kMessageKindCount] = {
    u"Внимание!", u"Ошибка!", u"Информация", u"Подтверждение", u"",
};

// System icon ids (IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION); 0 for none.
inline constexpr int KindIcons[kMessageKindCount] = {32515, 32513, 32516, 32514, 0};

inline constexpr const char* ButtonNames[kDialogButtonCount] = {
    "btnYes", "btnNo", "btnOK", "btnCancel", "btnAbort", "btnRetry",
    "btnIgnore", "btnAll", "btnNoToAll", "btnYesToAll", "btnHelp",
};

inline constexpr const char16_t* ButtonCaptions[kDialogButtonCount] = {
    u"Да", u"Нет", u"OK", u"Отмена", u"Прервать", u"Повторить",
    u"Игнорировать", u"Все", u"Нет для всех", u"Да для всех", u"Помощь",
};

inline constexpr int ButtonResults[kDialogButtonCount] = {
    mrYes, mrNo, mrOk, mrCancel, mrAbort, mrRetry, mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrNone,
};

inline std::u16string DialogTitle(MessageKind kind) {
  return kind == mkCustom ? kApplicationTitle : KindTitles[kind];
}

inline bool KindHasIcon(MessageKind kind) { return KindIcons[kind] != 0; }

}  // namespace mavek
