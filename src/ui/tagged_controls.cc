/*
 * Groups controls by a text kept in a dynamic widget property and switches whole groups on or off.
 * EnableTaggedControls walks every descendant of the form, enables or disables each one whose tag
 * contains the given word, and recolours the field background of line edits, combo boxes and text
 * edits so that a disabled field blends into its container.
 */
#include "ui/tagged_controls.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

namespace quillmere::ui {
namespace {

bool IsTextOrComboBox(const QWidget& control) {
  return qobject_cast<const QLineEdit*>(&control) != nullptr ||
         qobject_cast<const QComboBox*>(&control) != nullptr ||
         qobject_cast<const QTextEdit*>(&control) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(&control) != nullptr;
}

void SetFieldBackground(QWidget& control, bool enabled) {
  const QWidget* container = control.parentWidget();
  // Enabled fields, and any field without a container, take the application's Base colour;
  // disabled ones take their container's Window colour.
  const QColor colour =
      enabled || container == nullptr
          ? QApplication::palette(&control).color(QPalette::Active, QPalette::Base)
          : container->palette().color(QPalette::Active, QPalette::Window);
  QPalette palette = control.palette();
  // Every colour group: a disabled control paints with the Disabled group.
  palette.setColor(QPalette::Base, colour);
  control.setPalette(palette);
}

}  // namespace

void SetTag(QWidget& control, const QString& tag) { control.setProperty(kTagProperty, tag); }

QString Tag(const QWidget& control) { return control.property(kTagProperty).toString(); }

void EnableTaggedControls(QWidget& form, const QString& tag_word, bool enabled) {
  const QList<QWidget*> controls = form.findChildren<QWidget*>();
  for (QWidget* control : controls) {
    // A plain substring test: the tag "opt run" matches the word "run", and so does "rerun".
    if (!Tag(*control).contains(tag_word, Qt::CaseSensitive)) continue;
    control->setEnabled(enabled);
    if (IsTextOrComboBox(*control)) SetFieldBackground(*control, enabled);
  }
}

}  // namespace quillmere::ui
