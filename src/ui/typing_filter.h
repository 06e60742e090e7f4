#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <string>

class QLineEdit;

namespace quillmere::ui {

/// @brief Keeps a line edit to a rule of the layout: a typed character the rule refuses is
/// discarded before it reaches the field, and an edit that brings in other text (a paste, a
/// drop) is settled by the rule. Text the program sets is never touched.
class TypingFilter : public QObject {
  Q_OBJECT

 public:
  /// True when a typed character with this code reaches the field (8 is backspace).
  using AcceptsCode = std::function<bool(int code)>;
  /// The text the field keeps after a user edit turned `before` into `edited`.
  using SettleEdit =
      std::function<std::string(const std::string& before, const std::string& edited)>;

  /// Filters `field` by `accepts_code` and, when given, settles its edits by `settle_edit`.
  /// The filter is a child of the field and goes with it.
  static TypingFilter* Install(QLineEdit& field, AcceptsCode accepts_code,
                               SettleEdit settle_edit = {});

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TypingFilter(QLineEdit& field, AcceptsCode accepts_code, SettleEdit settle_edit);
  void Settle(const QString& edited);

  QLineEdit& field_;
  AcceptsCode accepts_code_;
  SettleEdit settle_edit_;
  QString before_;
};

}  // namespace quillmere::ui
