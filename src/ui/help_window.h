#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "engine/job_context.h"
#include "ui/update_fetch.h"

class QListWidget;
class QPushButton;

namespace quillmere::ui {

/// @brief The help window: the switch list in a fixed-pitch font, OK, and Version, which asks
/// the update address for version.ini (keeping the answer in the program directory) and says
/// whether a newer release exists; on Yes it opens the download address when that is a web
/// address. The window stays live while the check waits. Centred on the screen; Enter and
/// Escape close it.
class HelpWindow : public QDialog {
  Q_OBJECT

 public:
  /// Opens an address with the desktop's default program.
  using AddressOpener = std::function<void(const std::string& address)>;

  /// The window under `context` (the program directory, reports), owned by `owner`, which may
  /// be nullptr; not shown yet. It checks at `source`. GUI thread only.
  HelpWindow(engine::JobContext& context, QWidget* owner = nullptr,
             UpdateSource source = UpdateSourceFromEnvironment());

  /// Replaces what opens the download address (xdg-open, detached); for tests.
  void SetAddressOpener(AddressOpener opener) { open_address_ = std::move(opener); }

  /// The Version button: starts the check; the answer is handled when it arrives.
  void CheckForUpdate();
  /// True while a check waits for its answer.
  bool Checking() const { return fetch_.Running(); }

  QListWidget* SwitchList() const { return list_; }
  QPushButton* VersionButton() const { return version_; }
  QPushButton* OkButton() const { return ok_; }

 Q_SIGNALS:
  /// A check has ended, whatever it said.
  void CheckFinished();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  void AnswerArrived(const FetchResult& result);
  void HandleAnswer(const std::string& text);

  engine::JobContext& context_;
  UpdateSource source_;
  UpdateFetch fetch_;
  AddressOpener open_address_;
  QListWidget* list_ = nullptr;
  QPushButton* version_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace quillmere::ui
