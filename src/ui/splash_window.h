#pragma once

#include <QDialog>
#include <QTimer>

#include "app/splash_model.h"

class QLabel;

namespace quillmere::ui {

/// @brief The window that introduces the program before the main window: icon, product name,
/// platform, version, the legal and maker lines and a short legal notice. It stays on top and
/// closes on the fifth tick of its one-second timer, or at once on any key or click.
class SplashWindow : public QDialog {
  Q_OBJECT

 public:
  /// Shows the splash modally, centred on the screen, and returns when it has closed.
  static void ShowModal(QWidget* parent = nullptr);

  /// The splash with its texts, centred on the screen, kept on top; not shown yet.
  explicit SplashWindow(QWidget* parent = nullptr);

  const app::SplashModel& Model() const { return model_; }
  /// What the one-second timer does: counts the tick and closes the splash on the fifth.
  void TimerTick();

  QLabel* ProductLabel() const { return product_; }
  QLabel* PlatformLabel() const { return platform_; }
  QLabel* VersionLabel() const { return version_; }
  QLabel* NoticeLabel() const { return notice_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  /// The window's close: as a key press.
  void reject() override;

 private:
  void CloseNow();

  app::SplashModel model_;
  QTimer timer_;
  QLabel* product_ = nullptr;
  QLabel* platform_ = nullptr;
  QLabel* version_ = nullptr;
  QLabel* notice_ = nullptr;
};

}  // namespace quillmere::ui
