/*
 * Builds the panel's children (body, caption, caption shadow and state button) over an
 * app::CollapsiblePanel that is either the caller's or held in own_model_. The model keeps heights
 * in twips; SyncFromModel converts them to pixels and is the one path that applies them to the
 * fixed height, the body's visibility and HeightChanged. Toggle flips the model and starts the
 * timer; each TimerTick advances the model, stops the timer once the model reports it is no longer
 * running, then syncs. PlaceParts places the children for the unfolded height, so folding only
 * shortens the widget and clips the body.
 */
#include "ui/collapsible_panel_widget.h"

#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "ui/twips_metrics.h"

namespace quillmere::ui {
namespace {

// The state button is 20 x 19 pixels at the standard resolution.
constexpr int kButtonWidthTwips = 300;
constexpr int kButtonHeightTwips = 285;
// Thickness of each border line and the gap between the borders and the body.
constexpr int kBorderTwips = 15;

const QColor kHeaderStart(0xff, 0xff, 0xff);
const QColor kHeaderEnd(0xc6, 0xd3, 0xf7);
const QColor kCaptionColour(0x21, 0x5d, 0xc6);
const QColor kShadowColour(0xa9, 0xbc, 0xe8);
const QColor kBorderColour(0xff, 0xff, 0xff);

// The same colour fills the widget and the body's palette, so the two match.
QColor BodyColour() {
  const app::Rgb colour = app::CollapsiblePanel::kBackColour;
  return {colour.red, colour.green, colour.blue};
}

}  // namespace

CollapsiblePanelWidget::CollapsiblePanelWidget(app::CollapsiblePanel& model, const QString& caption,
                                               QWidget* parent)
    : QWidget(parent), model_(&model) {
  Build(caption);
}

// own_model_ is declared before model_, so it is built first and model_ can take its pointer;
// Build then reads model_.
CollapsiblePanelWidget::CollapsiblePanelWidget(const QString& caption, int height_twips,
                                               int header_twips, QWidget* parent)
    : QWidget(parent),
      own_model_(std::make_unique<app::CollapsiblePanel>(height_twips, header_twips)),
      model_(own_model_.get()) {
  Build(caption);
}

CollapsiblePanelWidget::~CollapsiblePanelWidget() = default;

void CollapsiblePanelWidget::Build(const QString& caption) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

  body_ = new QWidget(this);
  QPalette body_palette = body_->palette();
  body_palette.setColor(QPalette::Window, BodyColour());
  body_palette.setColor(QPalette::WindowText, Qt::black);
  body_->setPalette(body_palette);
  // Without this the body would not paint its palette's Window colour.
  body_->setAutoFillBackground(true);

  // The shadow is made first so that the caption is drawn over it.
  shadow_ = new QLabel(caption, this);
  caption_ = new QLabel(caption, this);
  for (QLabel* label : {shadow_, caption_}) {
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A click on the caption is a click on the header.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, label == caption_ ? kCaptionColour : kShadowColour);
    label->setPalette(palette);
  }

  button_ = new QToolButton(this);
  button_->setAutoRaise(true);
  button_->setFixedSize(PixelSize(*this, kButtonWidthTwips, kButtonHeightTwips));
  connect(button_, &QToolButton::clicked, this, &CollapsiblePanelWidget::Toggle);

  timer_.setInterval(app::CollapsiblePanel::kTimerMilliseconds);
  connect(&timer_, &QTimer::timeout, this, &CollapsiblePanelWidget::TimerTick);
  // A caller's model may already be folding or unfolding, so its animation resumes here.
  if (model_->TimerRunning()) timer_.start();
  // shown_height_ starts at -1, so this first call sets the fixed height and places the parts.
  SyncFromModel();
}

QString CollapsiblePanelWidget::Caption() const { return caption_->text(); }

void CollapsiblePanelWidget::SetCaption(const QString& caption) {
  caption_->setText(caption);
  shadow_->setText(caption);
  // sizeHint's width depends on the caption's width, so layouts must ask again.
  updateGeometry();
}

void CollapsiblePanelWidget::SetState(int state) {
  // Any value other than the current state toggles: writing 1 while unfolded folds, writing 1
  // while folded does nothing.
  if (state != model_->State()) Toggle();
}

void CollapsiblePanelWidget::Toggle() {
  model_->Toggle();
  ShowButtonState();
  // The timer is restarted on every toggle; Toggled is emitted after the model has flipped, so a
  // handler reads the new state.
  timer_.start();
  Q_EMIT Toggled(model_->State());
}

void CollapsiblePanelWidget::FitToContent() {
  const int border = PixelsForTwips(*this, kBorderTwips);
  // Example: a 20-pixel header, 1-pixel borders and a body hint 100 high give 122 pixels, stored
  // back in twips.
  const int pixels = HeaderPixels() + border + body_->sizeHint().height() + border;
  model_->SetHeight(TwipsForPixels(*this, pixels));
  SyncFromModel();
}

void CollapsiblePanelWidget::SyncFromModel() {
  ShowButtonState();
  // The body stays visible during the folding animation and hides only once the height reaches the
  // header's.
  body_->setVisible(model_->Height() > model_->CollapsedHeight());
  const int pixels = PixelsForTwips(*this, model_->Height());
  // Ticks that do not change the pixel height stop here, after the button and body were updated.
  if (pixels == shown_height_) return;
  shown_height_ = pixels;
  setFixedHeight(pixels);
  PlaceParts();
  Q_EMIT HeightChanged(pixels);
}

QSize CollapsiblePanelWidget::sizeHint() const {
  const int border = PixelsForTwips(*this, kBorderTwips);
  const int header_width = PixelsForTwips(*this, 70) + caption_->sizeHint().width() +
                           button_->width() + PixelsForTwips(*this, 21);
  // The height is the current, possibly animating, one, so layouts follow each step.
  return {std::max(body_->sizeHint().width() + 2 * border, header_width), shown_height_};
}

QSize CollapsiblePanelWidget::minimumSizeHint() const {
  return {sizeHint().width(), shown_height_};
}

void CollapsiblePanelWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const int header = HeaderPixels();
  painter.fillRect(rect(), BodyColour());
  QLinearGradient gradient(0, 0, width(), 0);
  gradient.setColorAt(0, kHeaderStart);
  gradient.setColorAt(1, kHeaderEnd);
  painter.fillRect(QRect(0, 0, width(), header), gradient);

  // The borders use the current height, so the bottom border follows the panel as it folds.
  const app::PanelParts parts =
      app::LayoutPanelParts(TwipsForPixels(*this, width()), TwipsForPixels(*this, height()),
                            model_->CollapsedHeight(), kButtonWidthTwips, kButtonHeightTwips);
  for (const app::Rect& line :
       {parts.left_border, parts.right_border, parts.bottom_border, parts.header_line}) {
    QRect pixels = PixelRect(*this, line);
    // A border is at least one pixel thick at any resolution.
    if (pixels.width() == 0) pixels.setWidth(1);
    if (pixels.height() == 0) pixels.setHeight(1);
    painter.fillRect(pixels, kBorderColour);
  }
}

void CollapsiblePanelWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  PlaceParts();
}

void CollapsiblePanelWidget::mousePressEvent(QMouseEvent* event) {
  // Only presses above the header's bottom edge toggle; presses on the body go to QWidget.
  if (event->button() == Qt::LeftButton && event->position().y() < HeaderPixels()) {
    Toggle();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void CollapsiblePanelWidget::TimerTick() {
  model_->Tick();
  // The timer stops once the model's animation ends, before the last height is shown.
  if (!model_->TimerRunning()) timer_.stop();
  SyncFromModel();
}

void CollapsiblePanelWidget::PlaceParts() {
  const app::PanelParts parts =
      app::LayoutPanelParts(TwipsForPixels(*this, width()), model_->ExpandedHeight(),
                            model_->CollapsedHeight(), kButtonWidthTwips, kButtonHeightTwips);
  const int header = HeaderPixels();
  QRect caption = PixelRect(*this, parts.caption);
  // The caption ends one pixel left of the button, so the two never overlap.
  caption.setRight(PixelRect(*this, parts.button).left() - 1);
  // At least the label's own height, so a large font is not cut.
  caption.setHeight(std::max(caption.height(), caption_->sizeHint().height()));
  caption_->setGeometry(caption);
  // The shadow is the caption's rectangle moved 20 twips right and down.
  shadow_->setGeometry(caption.translated(PixelsForTwips(*this, 20), PixelsForTwips(*this, 20)));
  const QRect button = PixelRect(*this, parts.button);
  button_->move(button.topLeft());

  // The body fills the unfolded panel inside its borders; folding only makes the panel shorter.
  const int border = std::max(PixelsForTwips(*this, kBorderTwips), 1);
  const int expanded = PixelsForTwips(*this, model_->ExpandedHeight());
  // The zeros guard a panel narrower or shorter than its borders.
  body_->setGeometry(border, header + border, std::max(width() - 2 * border, 0),
                     std::max(expanded - header - 2 * border, 0));
}

void CollapsiblePanelWidget::ShowButtonState() {
  // Up arrow while unfolded (state 0), down arrow while folded.
  button_->setArrowType(model_->State() == 0 ? Qt::UpArrow : Qt::DownArrow);
  button_->setToolTip(QString::fromLatin1(model_->ButtonToolTip()));
}

int CollapsiblePanelWidget::HeaderPixels() const {
  // The header is exactly the folded panel's height.
  return PixelsForTwips(*this, model_->CollapsedHeight());
}

}  // namespace quillmere::ui
