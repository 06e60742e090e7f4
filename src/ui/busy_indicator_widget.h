#pragma once

#include <QTimer>
#include <QWidget>
#include <optional>

#include "app/busy_indicator.h"

namespace quillmere::ui {

/// @brief The scanner light that stands in for the Sync button while a job runs: the frames
/// of app::BusyIndicator (a bar that leaves a fading trail) painted with QPainter, one step
/// every 200 ms while running. A click, or Space while it has the focus, is signalled.
class BusyIndicatorWidget : public QWidget {
  Q_OBJECT

 public:
  explicit BusyIndicatorWidget(QWidget* parent = nullptr);

  /// The animation's state: effect, speed, tail, colours and the picture.
  const app::BusyIndicator& Model() const { return model_; }

  /// Whether the light moves (the model's Enabled). Stopping it clears the trail.
  bool Running() const { return model_.Enabled(); }
  void SetRunning(bool running);

  /// The model's property writes, repainted; a refused value changes nothing and is returned.
  std::optional<app::PropertyError> SetEffect(int effect);
  std::optional<app::PropertyError> SetSpeed(int speed);
  void SetTail(int tail);
  void SetColours(app::Rgb back, app::Rgb fore);

  /// One animation step, as the timer takes it.
  void Step();

  QSize sizeHint() const override;

 Q_SIGNALS:
  /// The user clicked the light (or pressed Space on it).
  void Clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  app::BusyIndicator model_;
  QTimer timer_;
  bool pressed_ = false;
};

}  // namespace quillmere::ui
