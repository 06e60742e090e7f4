/*
 * Builds the body of the log panel: a list of log names six lines high, beside a column of four
 * buttons, each wired to the matching app::LogList call. Selections and clicks flow into the
 * model. Names and the selection come back only through ShowModel, which is also called once at
 * the end of construction.
 */
#include "ui/log_panel.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/list_names.h"

namespace quillmere::ui {

LogPanel::LogPanel(app::LogList& list, QWidget* parent) : QWidget(parent), model_(list) {
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("lstLogs"));
  // Six text lines of the list's own font.
  list_->setFixedHeight(list_->fontMetrics().height() * 6);
  auto* buttons = new QVBoxLayout;
  // Each pair holds the address of a member pointer, so the loop fills refresh_, view_, delete_
  // and purge_ in place.
  for (auto [button, caption] : {std::pair{&refresh_, "Refresh"}, std::pair{&view_, "View"},
                                 std::pair{&delete_, "Delete"}, std::pair{&purge_, "Purge"}}) {
    *button = new QPushButton(QString::fromUtf8(caption), this);
    (*button)->setAutoDefault(false);
    buttons->addWidget(*button);
  }
  buttons->addStretch();
  auto* row = new QHBoxLayout(this);
  row->addWidget(list_, 1);
  row->addLayout(buttons);

  // Row changes made by ShowNames are silenced by its signal blocker, so only the user's own
  // choices reach Select.
  connect(list_, &QListWidget::currentRowChanged, this,
          [this](int index) { model_.Select(index); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { model_.ViewClicked(); });
  connect(refresh_, &QPushButton::clicked, this, [this] { model_.RefreshClicked(); });
  connect(view_, &QPushButton::clicked, this, [this] { model_.ViewClicked(); });
  connect(delete_, &QPushButton::clicked, this, [this] { model_.DeleteClicked(); });
  connect(purge_, &QPushButton::clicked, this, [this] { model_.PurgeClicked(); });
  ShowModel();
}

void LogPanel::ShowModel() { ShowNames(*list_, model_.Names(), model_.Selected()); }

}  // namespace quillmere::ui
