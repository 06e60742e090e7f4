/*
 * Edits the stored SMTP settings in a fixed-size modal tool window and can send a test message
 * with the values as they are typed. Build creates and lays out the fields. LoadSettings reads the
 * store into settings_ and shows it through app::FormOfSettings, and OkClicked turns the form back
 * into settings with app::ApplyForm and saves them. A test runs on test_thread_ with its own
 * TestSend context: its progress lines reach AppendStatus through QtUserInterface's signal, and
 * TestSendEnded reports the outcome on the GUI thread. While a test runs, OK, Cancel, the test
 * button and closing the window are all refused.
 */
#include "ui/mail_settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/input_box_rules.h"
#include "mail/smtp_client.h"
#include "ui/dialog_owner.h"
#include "ui/message_box.h"
#include "ui/qt_text.h"
#include "ui/qt_user_interface.h"
#include "ui/tagged_controls.h"
#include "ui/twips_metrics.h"
#include "ui/typing_filter.h"

namespace quillmere::ui {
namespace {

constexpr const char* kCaption = "SMTP Settings";
constexpr const char* kTestSubject = "Quillmere test message";
constexpr const char* kTestBody =
    "This is a test message from Quillmere's mail settings window.\r\n";
// Measures in twips.
constexpr int kFieldWidth = 3600;
constexpr int kNumberWidth = 900;
constexpr int kButtonWidth = 1095;
constexpr int kStatusLines = 5;

// Every field gets the SMTP tag and a minimum width in twips; the number fields are narrower, and
// user and password are tagged again below.
QLineEdit* NewField(QWidget& parent, const char* name, int width_twips = kFieldWidth) {
  auto* field = new QLineEdit(&parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setMinimumWidth(PixelsForTwips(parent, width_twips));
  SetTag(*field, QStringLiteral("SMTP"));
  return field;
}

// The same digit filter the numeric input box uses: key codes are judged one by one, and the
// edited text is filtered whatever it was before.
void KeepToDigits(QLineEdit& field) {
  TypingFilter::Install(
      field, [](int code) { return app::InputBoxAcceptsKey(true, code); },
      [](const std::string&, const std::string& edited) {
        return app::FilterInputText(true, edited);
      });
}

// A frame holding a "Name:" and an "Address:" box.
QGroupBox* NameAndAddress(QWidget& parent, const char* caption, QLineEdit* name,
                          QLineEdit* address) {
  auto* frame = new QGroupBox(QString::fromLatin1(caption), &parent);
  SetTag(*frame, QStringLiteral("SMTP"));
  auto* form = new QFormLayout(frame);
  form->addRow(QStringLiteral("Name:"), name);
  form->addRow(QStringLiteral("Address:"), address);
  return frame;
}

}  // namespace

// What one test message uses: its own interface and context, so that the conversation's waits
// run on the job thread while the window stays live.
struct MailSettingsWindow::TestSend {
  // The test context takes the window context's program and clock, but calls into the interface go
  // to its own ui. Its client reads the same store the window saves to.
  TestSend(const engine::JobContext& window_context, const platform::RegistryStore& store)
      : context(window_context.program, ui, window_context.clock), client(context, store) {}

  QtUserInterface ui;
  engine::JobContext context;
  mail::SMTPClient client;
  // Written by the job thread. TestSendEnded reads it only after JobThread has waited for that
  // thread to end.
  bool sent = false;
};

MailSettingsWindow::MailSettingsWindow(engine::JobContext& context,
                                       const platform::RegistryStore& store, QWidget* owner)
    : QDialog(OwnerOrMainWindow(owner),
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      store_(store) {
  setWindowTitle(QString::fromLatin1(kCaption));
  setModal(true);
  // The order matters: LoadSettings writes into widgets that Build creates, and ApplyAuthState
  // reads use_auth_ as the stored settings left it.
  Build();
  LoadSettings();
  ApplyAuthState();
  connect(&test_thread_, &JobThread::Finished, this, &MailSettingsWindow::TestSendEnded);
}

MailSettingsWindow::~MailSettingsWindow() {
  // The job thread goes on with the test's parts; they must outlive it, so they stay.
  if (test_ != nullptr && test_thread_.Running()) (void)test_.release();
}

void MailSettingsWindow::Build() {
  to_name_ = NewField(*this, "txtTOName");
  to_address_ = NewField(*this, "txtTOAddress");
  from_name_ = NewField(*this, "txtFROMName");
  from_address_ = NewField(*this, "txtFROMAddress");
  reciept_name_ = NewField(*this, "txtRecieptName");
  reciept_address_ = NewField(*this, "txtRecieptAddress");
  organization_ = NewField(*this, "txtOrganization");

  priority_ = new QComboBox(this);
  priority_->setObjectName(QStringLiteral("cmbPriority"));
  priority_->setEditable(false);
  // Each priority keeps its value as item data; the form itself carries only the index.
  for (const app::PriorityEntry& entry : app::PriorityEntries()) {
    priority_->addItem(QString::fromLatin1(entry.text), entry.value);
  }

  server_ = NewField(*this, "txtMailServer");
  port_ = NewField(*this, "txtSMTPPort", kNumberWidth);
  retries_ = NewField(*this, "txtRetries", kNumberWidth);
  timeout_ = NewField(*this, "txtTimeOut", kNumberWidth);
  // Port, retries and timeout accept digits only and get a fixed width, so the three fit on one
  // row.
  for (QLineEdit* field : {port_, retries_, timeout_}) {
    KeepToDigits(*field);
    field->setFixedWidth(PixelsForTwips(*this, kNumberWidth));
  }

  use_auth_ = new QCheckBox(QStringLiteral("Server Requires Authentication"), this);
  use_auth_->setObjectName(QStringLiteral("chkUseAuth"));
  SetTag(*use_auth_, QStringLiteral("SMTP"));
  // Connected to clicked, not toggled, so ShowForm's setChecked does not set it off. The
  // constructor applies the state once after loading.
  connect(use_auth_, &QCheckBox::clicked, this, &MailSettingsWindow::ApplyAuthState);

  user_ = NewField(*this, "txtRelayUser", kFieldWidth / 2);
  password_ = NewField(*this, "txtRelayPassword", kFieldWidth / 2);
  password_->setEchoMode(QLineEdit::Password);
  for (QLineEdit* field : {user_, password_}) SetTag(*field, QStringLiteral("SMTP-AUTH"));
  auto* user_label = new QLabel(QStringLiteral("User:"), this);
  user_label->setObjectName(QStringLiteral("Label18"));
  auto* password_label = new QLabel(QStringLiteral("Password:"), this);
  password_label->setObjectName(QStringLiteral("Label19"));
  for (QLabel* label : {user_label, password_label}) SetTag(*label, QStringLiteral("SMTP-AUTH"));
  user_label->setBuddy(user_);
  password_label->setBuddy(password_);

  ca_file_ = NewField(*this, "txtTLSCAFile");
  ca_file_->setPlaceholderText(QStringLiteral("only the system's trusted authorities"));
  plaintext_auth_ = new QCheckBox(QStringLiteral("Allow authentication without encryption"), this);
  plaintext_auth_->setObjectName(QStringLiteral("chkAllowPlaintextAuth"));
  SetTag(*plaintext_auth_, QStringLiteral("SMTP"));
  plaintext_warning_ = new QLabel(QString::fromLatin1(app::kPlaintextAuthWarning), this);
  plaintext_warning_->setWordWrap(true);
  plaintext_warning_->setStyleSheet(QStringLiteral("color: #a00000"));
  // The window keeps its size whether the warning shows or not.
  QSizePolicy keep = plaintext_warning_->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  // Hiding the warning keeps its space, so the fixed-size window does not change height when the
  // box is ticked or cleared.
  plaintext_warning_->setSizePolicy(keep);
  // toggled follows every change of the check box, including the setChecked in ShowForm.
  connect(plaintext_auth_, &QCheckBox::toggled, plaintext_warning_, &QWidget::setVisible);

  test_button_ = new QPushButton(QStringLiteral("Send Test Message"), this);
  test_button_->setObjectName(QStringLiteral("cmdTest"));
  test_button_->setAutoDefault(false);
  connect(test_button_, &QPushButton::clicked, this, &MailSettingsWindow::SendTestMessage);
  test_status_ = new QPlainTextEdit(this);
  test_status_->setObjectName(QStringLiteral("txtTestStatus"));
  test_status_->setReadOnly(true);
  test_status_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // Five lines of the box's font, plus the frame on both sides and the document margin at top and
  // bottom. For example, line spacing 16, frame 1 and margin 4 give 80 + 2 + 8 = 90 pixels.
  test_status_->setFixedHeight(test_status_->fontMetrics().lineSpacing() * kStatusLines +
                               2 * test_status_->frameWidth() +
                               static_cast<int>(test_status_->document()->documentMargin() * 2));
  // Click focus only, so Tab passes over the status box; it is also left out of the tab chain set
  // below.
  test_status_->setFocusPolicy(Qt::ClickFocus);

  cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  ok_ = new QPushButton(QStringLiteral("OK"), this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  for (QPushButton* button : {cancel_, ok_}) {
    // Each button is as wide as its caption needs or kButtonWidth twips, whichever is larger.
    button->setMinimumWidth(
        std::max(button->sizeHint().width(), PixelsForTwips(*this, kButtonWidth)));
  }
  cancel_->setAutoDefault(false);
  ok_->setDefault(true);
  // Cancel goes through the reject override, so it is refused while a test is running.
  connect(cancel_, &QPushButton::clicked, this, &MailSettingsWindow::reject);
  connect(ok_, &QPushButton::clicked, this, &MailSettingsWindow::OkClicked);

  // Layout, top to bottom.
  auto* others = new QFormLayout;
  others->addRow(QStringLiteral("Organization:"), organization_);
  others->addRow(QStringLiteral("Priority:"), priority_);

  auto* smtp = new QGroupBox(QStringLiteral("SMTP"), this);
  SetTag(*smtp, QStringLiteral("SMTP"));
  auto* smtp_form = new QFormLayout(smtp);
  smtp_form->addRow(QStringLiteral("Server:"), server_);
  auto* numbers = new QHBoxLayout;
  const auto add_number = [&](const char* caption, QLineEdit* field) {
    auto* label = new QLabel(QString::fromLatin1(caption), smtp);
    label->setBuddy(field);
    numbers->addWidget(label);
    numbers->addWidget(field);
  };
  add_number("Port:", port_);
  add_number("Retries:", retries_);
  add_number("TimeOut:", timeout_);
  numbers->addStretch();
  smtp_form->addRow(numbers);
  smtp_form->addRow(use_auth_);
  auto* auth_row = new QHBoxLayout;
  auth_row->addWidget(user_label);
  auth_row->addWidget(user_, 1);
  auth_row->addWidget(password_label);
  auth_row->addWidget(password_, 1);
  smtp_form->addRow(auth_row);
  smtp_form->addRow(QStringLiteral("Extra CA file:"), ca_file_);
  smtp_form->addRow(plaintext_auth_);
  smtp_form->addRow(plaintext_warning_);

  auto* test_row = new QHBoxLayout;
  test_row->addWidget(test_button_);
  test_row->addStretch();

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(cancel_);
  buttons->addStretch();
  buttons->addWidget(ok_);

  auto* column = new QVBoxLayout(this);
  // The window stays exactly as large as its contents.
  column->setSizeConstraint(QLayout::SetFixedSize);
  column->addWidget(NameAndAddress(*this, "TO:", to_name_, to_address_));
  column->addWidget(NameAndAddress(*this, "FROM:", from_name_, from_address_));
  column->addWidget(NameAndAddress(*this, "RECIEPT:", reciept_name_, reciept_address_));
  column->addLayout(others);
  column->addWidget(smtp);
  column->addLayout(test_row);
  column->addWidget(test_status_);
  column->addLayout(buttons);

  // Tab order follows the window from top to bottom, OK last.
  QWidget* previous = to_name_;
  // Each call links the previous widget to the next one, forming one chain from the TO name down
  // to OK.
  for (QWidget* next : std::initializer_list<QWidget*>{
           to_address_, from_name_, from_address_, reciept_name_, reciept_address_, organization_,
           priority_, server_, port_, retries_, timeout_, use_auth_, user_, password_, ca_file_,
           plaintext_auth_, test_button_, cancel_, ok_}) {
    setTabOrder(previous, next);
    previous = next;
  }
}

void MailSettingsWindow::LoadSettings() {
  // Starts from default settings, so anything LoadSettings leaves untouched is a default rather
  // than a value from an earlier load.
  settings_ = mail::MailSettings{};
  mail::LoadSettings(store_, settings_);
  ShowForm(app::FormOfSettings(settings_));
}

void MailSettingsWindow::ShowForm(const app::MailSettingsForm& form) {
  to_name_->setText(ToQString(form.ToName));
  to_address_->setText(ToQString(form.ToAddress));
  from_name_->setText(ToQString(form.FromName));
  from_address_->setText(ToQString(form.FromAddress));
  reciept_name_->setText(ToQString(form.RecieptName));
  reciept_address_->setText(ToQString(form.RecieptAddress));
  organization_->setText(ToQString(form.Organization));
  // The combo box has one entry per app::PriorityEntries item, so the index must be within that
  // list; an index of -1 leaves it empty.
  priority_->setCurrentIndex(form.priority_index);
  server_->setText(ToQString(form.MailServer));
  port_->setText(ToQString(form.SMTPPort));
  retries_->setText(ToQString(form.Retries));
  timeout_->setText(ToQString(form.TimeOut));
  use_auth_->setChecked(form.RequiresAuth);
  user_->setText(ToQString(form.RelayUser));
  password_->setText(ToQString(form.RelayPassword));
  ca_file_->setText(ToQString(form.TLSCAFile));
  plaintext_auth_->setChecked(form.AllowPlaintextAuth);
  // Set directly as well, since setChecked sends toggled only when the state changes.
  plaintext_warning_->setVisible(form.AllowPlaintextAuth);
}

app::MailSettingsForm MailSettingsWindow::Form() const {
  app::MailSettingsForm form;
  form.ToName = ToStdString(to_name_->text());
  form.ToAddress = ToStdString(to_address_->text());
  form.FromName = ToStdString(from_name_->text());
  form.FromAddress = ToStdString(from_address_->text());
  form.RecieptName = ToStdString(reciept_name_->text());
  form.RecieptAddress = ToStdString(reciept_address_->text());
  form.Organization = ToStdString(organization_->text());
  form.priority_index = priority_->currentIndex();
  form.MailServer = ToStdString(server_->text());
  form.SMTPPort = ToStdString(port_->text());
  form.Retries = ToStdString(retries_->text());
  form.TimeOut = ToStdString(timeout_->text());
  form.RequiresAuth = use_auth_->isChecked();
  form.RelayUser = ToStdString(user_->text());
  form.RelayPassword = ToStdString(password_->text());
  form.TLSCAFile = ToStdString(ca_file_->text());
  form.AllowPlaintextAuth = plaintext_auth_->isChecked();
  return form;
}

void MailSettingsWindow::ApplyAuthState() {
  // Enables or disables whatever EnableTaggedControls matches under the tag, following the check
  // box, then hands the focus to OK.
  EnableTaggedControls(*this, QStringLiteral("AUTH"), use_auth_->isChecked());
  ok_->setFocus();
}

void MailSettingsWindow::OkClicked() {
  if (TestRunning()) return;
  const app::MailSettingsForm form = Form();
  // An empty refusal means the password is accepted. Otherwise the message is shown, nothing is
  // saved, and the window stays open with the password selected for retyping.
  const std::string refusal = app::PasswordRefusal(form.RelayPassword);
  if (!refusal.empty()) {
    MessageBox::Show(refusal, engine::kIconExclamation, kCaption, this);
    password_->setFocus();
    password_->selectAll();
    return;
  }
  // settings_ still holds what LoadSettings read, so the form is applied over the stored values
  // before they are saved; accept only follows the save.
  app::ApplyForm(form, settings_);
  app::SaveFormSettings(store_, settings_);
  accept();
}

void MailSettingsWindow::reject() {
  // Escape, the close button and Cancel all arrive here. While a test runs the window stays open,
  // because the test thread still uses its parts.
  if (TestRunning()) return;
  QDialog::reject();
}

void MailSettingsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centred over its owner each time it is shown, after Qt's own placement.
  PlaceCentredOver(*this, parentWidget());
}

void MailSettingsWindow::SendTestMessage() {
  if (TestRunning()) return;
  // A fresh TestSend for each test, so no state from an earlier conversation carries over.
  test_ = std::make_unique<TestSend>(context_, store_);
  // The default connection type queues lines emitted on the job thread to this window's thread.
  connect(&test_->ui, &QtUserInterface::ProgressTextArrived, this,
          &MailSettingsWindow::AppendStatus);
  // The form is read here, on the GUI thread, and captured by value, so the job never touches a
  // widget.
  const app::MailSettingsForm form = Form();
  // test_ keeps ownership; the job gets only the raw pointer, which stays valid until
  // TestSendEnded resets test_ or the destructor releases it.
  TestSend* test = test_.get();
  SetBusy(true);
  AppendStatus(std::string("Sending a test message to ") +
               (form.ToAddress.empty() ? "(no address)" : form.ToAddress) + "\r\n");
  test_thread_.Start([test, form] {
    // The stored settings first (which also marks them loaded), then the window's on top.
    test->client.LoadStoredSettings();
    app::ApplyForm(form, test->client.settings);
    test->sent = test->client.Send(kTestSubject, kTestBody);
  });
}

void MailSettingsWindow::TestSendEnded() {
  if (test_ == nullptr) return;
  // ui is flushed before the test's parts are freed, and before the closing line is appended.
  test_->ui.Flush();
  const bool sent = test_->sent;
  // The thread has already been waited for when Finished arrives, so the test's parts can be freed
  // here.
  test_.reset();
  AppendStatus(sent ? "The test message was sent.\r\n"
                    : "The test message was not sent; the lines above say why.\r\n");
  SetBusy(false);
  // Sent last, after the buttons are enabled again.
  Q_EMIT TestFinished(sent);
}

void MailSettingsWindow::AppendStatus(const std::string& text) {
  // Trailing CR and LF are removed, because appendPlainText starts a new paragraph by itself. For
  // example, "220 ready\r\n" is shown as "220 ready".
  std::string lines = text;
  while (!lines.empty() && (lines.back() == '\n' || lines.back() == '\r')) lines.pop_back();
  // The conversation's lines end in CR LF; the box wants one line end.
  QString shown = ToQString(lines);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  test_status_->appendPlainText(shown);
  // Keeps the newest line in view by scrolling to the bottom after each append.
  test_status_->verticalScrollBar()->setValue(test_status_->verticalScrollBar()->maximum());
}

std::string MailSettingsWindow::TestStatusText() const {
  return ToStdString(test_status_->toPlainText());
}

void MailSettingsWindow::SetBusy(bool busy) {
  // The test button, OK and Cancel are disabled together for the length of a test, and enabled
  // again when it ends.
  test_button_->setEnabled(!busy);
  ok_->setEnabled(!busy);
  cancel_->setEnabled(!busy);
}

}  // namespace quillmere::ui
