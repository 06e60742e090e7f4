/*
 * Tests the collapsible panel widget inside a window whose fixed-size layout follows its contents,
 * so folding must move the widget below and shrink the window by the same number of pixels.
 * Heights are given in twips and converted with PixelsForTwips on the same widget. Settle waits
 * for the panel model's timer to stop before any size is checked. The two tests without the
 * fixture build a panel over a model the test owns, or fit a panel to its body's content.
 */
#include "ui/collapsible_panel_widget.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/twips_metrics.h"
#include "ui_test_support.h"

namespace quillmere::ui {
namespace {

using testing::WaitFor;

// A window sized by its layout: a panel 2000 twips high with a 375-twip header, and a label below
// it.
class PanelWindow : public ::testing::Test {
 protected:
  PanelWindow() {
    auto* layout = new QVBoxLayout(&window_);
    // SetFixedSize makes the window take its layout's size, so a change in the panel's height
    // shows up in the window's height.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    panel_ = new CollapsiblePanelWidget("Options", 2000, 375);
    below_ = new QLabel("Below the panel");
    // The layout reparents panel_ and below_ to the window, which deletes them.
    layout->addWidget(panel_);
    layout->addWidget(below_);
    window_.show();
    Settle();
  }

  // Lets the panel's timer and the layouts run until nothing moves any more.
  void Settle() {
    ASSERT_TRUE(WaitFor([&] { return !panel_->Model().TimerRunning(); }));
    // The extra 20 ms lets layout passes queued by the last resize run.
    QTest::qWait(20);
  }

  int Pixels(int twips) const { return PixelsForTwips(window_, twips); }

  QWidget window_;
  CollapsiblePanelWidget* panel_;
  QLabel* below_;
};

TEST_F(PanelWindow, FoldingMovesWhatIsBelowAndTheWindowByTheSameAmount) {
  ASSERT_EQ(panel_->height(), Pixels(2000));
  const int below_top = below_->y();
  const int window_height = window_.height();

  panel_->Toggle();
  Settle();
  // Each height is converted on its own, so the expected change has the same rounding as the
  // heights.
  const int change = Pixels(2000) - Pixels(375);
  EXPECT_EQ(panel_->height(), Pixels(375));
  EXPECT_EQ(below_->y(), below_top - change);
  EXPECT_EQ(window_.height(), window_height - change);
  EXPECT_TRUE(panel_->Body()->isHidden()) << "folded contents take no focus";

  panel_->Toggle();
  Settle();
  EXPECT_EQ(panel_->height(), Pixels(2000));
  EXPECT_EQ(below_->y(), below_top);
  EXPECT_EQ(window_.height(), window_height);
  EXPECT_FALSE(panel_->Body()->isHidden());
}

TEST_F(PanelWindow, HeaderCaptionAndButtonToggle) {
  QSignalSpy toggled(panel_, &CollapsiblePanelWidget::Toggled);
  // A third of the width at half the header height lies on the header caption. State 1 is folded,
  // as WritingTheSameStateTwiceFoldsOnce shows.
  QTest::mouseClick(panel_, Qt::LeftButton, {}, QPoint(panel_->width() / 3, Pixels(375) / 2));
  EXPECT_EQ(panel_->State(), 1);
  QTest::mouseClick(panel_->StateButton(), Qt::LeftButton);
  EXPECT_EQ(panel_->State(), 0);
  // The body is not the header.
  QTest::mouseClick(panel_, Qt::LeftButton, {}, QPoint(panel_->width() / 3, Pixels(1500)));
  EXPECT_EQ(panel_->State(), 0);
  EXPECT_EQ(toggled.count(), 2);
}

TEST_F(PanelWindow, WritingTheSameStateTwiceFoldsOnce) {
  QSignalSpy toggled(panel_, &CollapsiblePanelWidget::Toggled);
  panel_->SetState(1);
  // The second write matches the current state, so it fires no second Toggled and starts no second
  // fold.
  panel_->SetState(1);
  Settle();
  EXPECT_EQ(toggled.count(), 1);
  EXPECT_EQ(panel_->height(), Pixels(375));
  EXPECT_EQ(panel_->StateButton()->toolTip(), "Down");
  EXPECT_EQ(panel_->StateButton()->arrowType(), Qt::DownArrow);
}

TEST_F(PanelWindow, CaptionShowsInBothLabels) {
  panel_->SetCaption("Post Job Commands");
  int shown = 0;
  // Only direct children are counted, so labels inside the body are not included.
  for (const QLabel* label : panel_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_EQ(label->text(), "Post Job Commands");
    ++shown;
  }
  EXPECT_EQ(shown, 2);
  EXPECT_EQ(panel_->Caption(), "Post Job Commands");
}

// The main window's panels live in its model, whose resize handler re-stacks the window; the widget
// must drive that model without taking its handlers over.
TEST(CollapsiblePanelWidgetTest, SharedModelKeepsItsOwnersHandlers) {
  app::CollapsiblePanel model(1500, 375);
  int resizes = 0;
  int clicks = 0;
  model.on_resize = [&] { ++resizes; };
  model.on_click = [&] { ++clicks; };
  CollapsiblePanelWidget panel(model, "Profiles");
  panel.show();
  panel.Toggle();
  ASSERT_TRUE(WaitFor([&] { return !model.TimerRunning(); }));
  EXPECT_EQ(clicks, 1);
  // The fold may resize the model more than once while it animates, so the test needs at least one
  // call.
  EXPECT_GE(resizes, 1);
  EXPECT_EQ(model.Height(), 375);
  EXPECT_EQ(panel.height(), PixelsForTwips(panel, 375));

  // The owner sizes the model itself; the widget follows when told.
  model.SetHeight(2400);
  // The widget takes the model's new height through SyncFromModel.
  panel.SyncFromModel();
  EXPECT_EQ(panel.height(), PixelsForTwips(panel, 2400));
}

TEST(CollapsiblePanelWidgetTest, FitToContentUnfoldsToTheBodyAndItsBorders) {
  CollapsiblePanelWidget panel("Log Functions", 600, 375);
  auto* content = new QWidget;
  content->setFixedSize(200, 90);
  auto* body_layout = new QVBoxLayout(panel.Body());
  body_layout->setContentsMargins(0, 0, 0, 0);
  body_layout->addWidget(content);
  panel.FitToContent();
  panel.show();
  // A 15-twip border can round to 0 pixels at low resolution, but the panel's border is at least
  // one pixel.
  const int border = std::max(PixelsForTwips(panel, 15), 1);
  // At 15 twips per pixel, for example, the header is 25 pixels and the border 1, so the expected
  // height is 25 + 1 + 90 + 1 = 117.
  EXPECT_EQ(panel.height(), PixelsForTwips(panel, 375) + border + 90 + border);
  EXPECT_EQ(content->height(), 90);
  EXPECT_EQ(content->mapTo(&panel, QPoint(0, 0)).y(), PixelsForTwips(panel, 375) + border);
}

}  // namespace
}  // namespace quillmere::ui
