// The editor window itself: what it does as it opens and closes, its size, the keys that run
// a command anywhere in it, its exit and its about box, and files dropped onto it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/play_and_record.h"

namespace mavek {

class EditorWindow : public PlayAndRecord {
 public:
  // Creation and destroy sequences; FormCreate raises what the load raises.
  void FormCreate(const std::optional<std::u16string>& firstArgument);
  void FormDestroy();
  // As the window framework runs them: an error ends the sequence, goes to the standard
  // error handler, and the program goes on.
  void RunFormCreate(const std::optional<std::u16string>& firstArgument) { Guarded([&] { FormCreate(firstArgument); }); }
  void RunFormDestroy() { Guarded([&] { FormDestroy(); }); }

  // Files dropped onto the window: each loaded as the Load command loads it, after the
  // parameter check that pressing a button runs.
  void LoadDroppedFiles(ui::Control* sender, const std::vector<std::u16string>& paths);

  void FormResize(ui::Control* sender);
  // F5, Ctrl+O, Ctrl+S and Ctrl+R anywhere in the window but in a key field that records a combination.
  void RunCommandKey(ui::Control* sender, uint16_t& key, ui::ShiftState shift);
  void btnExitClick(ui::Control* sender);
  void pnlButtonsDblClick(ui::Control* sender);

 protected:
  using PlayAndRecord::PlayAndRecord;
  ~EditorWindow() = default;
};

}  // namespace mavek
