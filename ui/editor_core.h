// What every part of the editor window's handlers shares: the controls as the handlers see
// them, the program's values and the services, and the queue with what it is: its two lists
// (the catalogue's and the queue's), its undo history, the file it was last saved to or read
// from and whether it still is that file; and how a handler runs (its error shown, the title
// brought up to date).
#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "core/file_system.h"
#include "core/queue/queue.h"
#include "core/queue/queue_history.h"
#include "platform/desktop.h"
#include "platform/dialogs.h"
#include "platform/playback_guard.h"
#include "ui/components/components.h"
#include "ui/main_controls.h"
#include "ui/program_values.h"

namespace mavek {

#define MAVEK_VIEW_MEMBER(type, name, panel, part, start) ui::type& name;
// The parameter panels of the steps that wait.
struct WaitView {
  MAVEK_WAIT_CONTROLS(MAVEK_VIEW_MEMBER)
};
// The panel of "Ждать элемент".
struct ElementView {
  MAVEK_ELEMENT_CONTROLS(MAVEK_VIEW_MEMBER)
};
// The panel of "Ждать картинку".
struct PictureView {
  MAVEK_PICTURE_CONTROLS(MAVEK_VIEW_MEMBER)
};

// The controls of the main window that the handlers touch, by their designer names.
struct MainView {
  ui::Form& frmMain;
  MAVEK_MAIN_CONTROLS(MAVEK_VIEW_MEMBER)
  WindowHandle mainWindow = 0;  // hot key owner; also the window the picker starts from and skips
  ui::Button* btnRecord = nullptr;  // "Запись", where the window has a recorder
  WaitView* waits = nullptr;        // where the window has them; else the waits' kinds show no panel
  ElementView* elements = nullptr;  // where the window has it; else "Ждать элемент" shows no panel
  PictureView* pictures = nullptr;  // where the window has it; else "Ждать картинку" shows no panel
};
#undef MAVEK_VIEW_MEMBER

class EditorCore {
 public:
  EditorCore(const EditorCore&) = delete;
  EditorCore& operator=(const EditorCore&) = delete;

  // The catalogue and the queue list.
  void FillEventList();
  uint8_t AddEventToQueue(std::unique_ptr<TQueueEvent> e);
  bool QueueIsEmpty();
  const Queue& queue() const { return queue_; }
  const QueueHistory& history() const { return history_; }
  // The queue's file: the one it was last saved to or loaded from whole into an empty queue;
  // a load behind other entries leaves the queue with none.
  const std::optional<std::u16string>& queueFile() const { return queueFile_; }
  // "Mavek — FILE", with " *" while the queue differs from it.
  void ShowTitle();
  // The standard error handler: shows the error's text and goes on.
  void HandleException(const std::exception& e);

 protected:
  EditorCore(MainView& view, ProgramValues& values, Desktop& desktop, Dialogs& dialogs, FileSystem& files,
             PlaybackGuard* guard);
  ~EditorCore() = default;

  class CatalogueSource : public ui::ListSource {
   public:
    int Count() const override { return count_; }
    std::u16string Text(int index) const override;
    int count_ = 0;  // entries listed so far
  };
  // An entry's label; a jump whose label the queue lacks says so. The names of the queue's
  // labels are gathered again only when the history says the queue changed.
  class QueueSource : public ui::ListSource {
   public:
    QueueSource(const Queue& q, const QueueHistory& h) : queue_(q), history_(h) {}
    int Count() const override { return queue_.Count(); }
    std::u16string Text(int index) const override;

   private:
    bool LabelMissing(const TQueueEvent& jump) const;
    const Queue& queue_;
    const QueueHistory& history_;
    mutable std::optional<uint64_t> labelsOf_;  // the history's state the names were gathered at
    mutable std::set<std::string> labels_;      // folded as labels are found
  };

  // Every handler runs so; the title then shows what the handler made of the queue.
  template <class F>
  void Guarded(F&& f) {
    try {
      f();
    } catch (const std::exception& e) {
      HandleException(e);
    }
    ShowTitle();
  }

  MainView& v_;
  ProgramValues& g_;
  Desktop& desktop_;
  Dialogs& dialogs_;
  FileSystem& files_;
  PlaybackGuard* guard_;
  Queue queue_;
  CatalogueSource catalogue_;
  QueueSource queueSource_{queue_, history_};
  bool listUpdatesDeferred_ = false;  // a batch tells the list once, at its end
  // Records appended as one batch (a load, a recording): the list hears of them once, when
  // the batch ends, however it ends.
  // The records appended are one step of the undo history.
  class QueueBatch {
   public:
    explicit QueueBatch(EditorCore& form) : form_(form), start_(form.queue_.Count()) {
      form_.listUpdatesDeferred_ = true;
    }
    ~QueueBatch() {
      form_.listUpdatesDeferred_ = false;
      form_.history_.Appended(start_, form_.queue_.Count());
      form_.v_.lstQueue.ItemsChanged();
    }
    QueueBatch(const QueueBatch&) = delete;
    QueueBatch& operator=(const QueueBatch&) = delete;

   private:
    EditorCore& form_;
    int start_;
  };
  // Appends a record of a batch, which becomes the current event; false when it is refused.
  bool AppendRecord(std::unique_ptr<TQueueEvent> e);
  void MarkSaved();  // the queue as it is now is the one last written or read
  // A run of f whose refusal messages bring the window up: the person is in another program.
  template <class F>
  void BroughtUpOnRefusal(F&& f) {
    bringUpOnRefusal_ = true;
    try {
      f();
    } catch (...) {
      bringUpOnRefusal_ = false;
      throw;
    }
    bringUpOnRefusal_ = false;
  }

  QueueHistory history_;
  std::optional<uint64_t> savedState_;  // the history's state last written or read
  std::optional<std::u16string> queueFile_;
  bool bringUpOnRefusal_ = false;
};

}  // namespace mavek
