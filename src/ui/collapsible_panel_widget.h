#pragma once

#include <QTimer>
#include <QWidget>
#include <memory>

#include "app/collapsible_panel.h"

class QLabel;
class QToolButton;

namespace quillmere::ui {

/// @brief A captioned panel that folds to its header bar and unfolds to its full height, over
/// the folding rules of app::CollapsiblePanel (heights in twips, converted once to pixels).
/// A click on the header, the caption or the state button toggles it; the height follows on
/// the model's timer. The panel's height is fixed to the model's, so a layout that holds it
/// moves what is below it, and a window sized by its layout changes height, by the same amount.
/// Contents go into Body(); they are hidden while the panel is folded.
class CollapsiblePanelWidget : public QWidget {
  Q_OBJECT

 public:
  /// A panel that shows `model`, which the caller owns and keeps alive longer than the widget
  /// (the main window's panels live in its model). The widget drives the model's timer.
  CollapsiblePanelWidget(app::CollapsiblePanel& model, const QString& caption,
                         QWidget* parent = nullptr);
  /// A panel with a model of its own, `height_twips` high unfolded, its header
  /// `header_twips` high.
  CollapsiblePanelWidget(const QString& caption, int height_twips, int header_twips,
                         QWidget* parent = nullptr);
  ~CollapsiblePanelWidget() override;

  app::CollapsiblePanel& Model() { return *model_; }
  /// The area below the header, where the panel's contents go.
  QWidget* Body() const { return body_; }
  /// The state button at the right end of the header.
  QToolButton* StateButton() const { return button_; }

  /// The caption, shown in both caption labels (the text and its shadow).
  QString Caption() const;
  void SetCaption(const QString& caption);

  /// 0 unfolded, 1 folded.
  int State() const { return model_->State(); }
  /// Writing another state toggles, as a click does; writing the current one does nothing.
  void SetState(int state);
  /// A click on the header, the caption or the state button.
  void Toggle();
  /// Sizes the unfolded panel to its header and its body's size hint. Call while unfolded,
  /// with the contents in place, before the window shows (a widget added to a shown body only
  /// counts once events have run).
  void FitToContent();
  /// Shows the model's height and state after its owner changed them directly.
  void SyncFromModel();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 Q_SIGNALS:
  /// The state toggled to `state`; the height follows on the timer.
  void Toggled(int state);
  /// The panel's height changed to `pixels`.
  void HeightChanged(int pixels);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Build(const QString& caption);
  void TimerTick();
  void PlaceParts();
  void ShowButtonState();
  int HeaderPixels() const;

  std::unique_ptr<app::CollapsiblePanel> own_model_;
  app::CollapsiblePanel* model_;
  QLabel* caption_ = nullptr;
  QLabel* shadow_ = nullptr;
  QToolButton* button_ = nullptr;
  QWidget* body_ = nullptr;
  QTimer timer_;
  int shown_height_ = -1;
};

}  // namespace quillmere::ui
