#include "ui/update_fetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include "app/update_check.h"
#include "platform/process.h"
#include "ui/qt_text.h"

namespace quillmere::ui {
namespace {

// A version file is a few lines; an answer far larger is not one.
constexpr qint64 kLargestAnswer = 1 << 20;
// The numbers of the failures Qt Network has no code for.
constexpr int kTimedOutNumber = 408;
constexpr int kTooLargeNumber = 413;
constexpr int kCaFileNumber = 2;

std::string DurationText(int milliseconds) {
  if (milliseconds == 1000) return "1 second";
  if (milliseconds % 1000 == 0) return std::to_string(milliseconds / 1000) + " seconds";
  return std::to_string(milliseconds) + " milliseconds";
}

}  // namespace

UpdateSource UpdateSourceFromEnvironment() {
  UpdateSource source;
  source.address = app::UpdateAddress(platform::GetEnvironment("QUILLMERE_UPDATE_URL"));
  source.ca_file = platform::GetEnvironment("QUILLMERE_UPDATE_CA_FILE");
  return source;
}

UpdateFetch::UpdateFetch(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &UpdateFetch::TimedOut);
}

UpdateFetch::~UpdateFetch() { Cancel(); }

bool UpdateFetch::Start(const UpdateSource& source) {
  if (Running()) return false;
  QNetworkRequest request(QUrl(ToQString(source.address)));
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  if (!source.ca_file.empty()) {
    // The system's authorities are named with the extra one: setting a list of one's own
    // would otherwise stop them from being loaded.
    const QList<QSslCertificate> extra =
        QSslCertificate::fromPath(ToQString(source.ca_file), QSsl::Pem);
    if (extra.isEmpty()) {
      // Deferred, so that Finished never comes before Start has returned.
      const FetchResult failure{
          false, {}, kCaFileNumber, "The CA file " + source.ca_file + " holds no certificate."};
      QMetaObject::invokeMethod(
          this, [this, failure] { Q_EMIT Finished(failure); }, Qt::QueuedConnection);
      return true;
    }
    tls.setCaCertificates(QSslConfiguration::systemCaCertificates() + extra);
  }
  request.setSslConfiguration(tls);
  // Another https address may take over; a step down to plain http may not.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                       QNetworkRequest::NoLessSafeRedirectPolicy);
  timed_out_ = false;
  too_large_ = false;
  timeout_ms_ = source.timeout_ms;
  reply_ = network_->get(request);
  connect(reply_, &QNetworkReply::readyRead, this, &UpdateFetch::ReplyData);
  connect(reply_, &QNetworkReply::finished, this, &UpdateFetch::ReplyFinished);
  timer_.start(source.timeout_ms);
  return true;
}

void UpdateFetch::Cancel() {
  timer_.stop();
  if (reply_.isNull()) return;
  QNetworkReply* reply = reply_;
  reply_.clear();
  reply->disconnect(this);
  reply->abort();
  reply->deleteLater();
}

void UpdateFetch::ReplyData() {
  if (!reply_.isNull() && reply_->bytesAvailable() > kLargestAnswer) {
    too_large_ = true;
    reply_->abort();
  }
}

void UpdateFetch::TimedOut() {
  if (reply_.isNull()) return;
  timed_out_ = true;
  reply_->abort();
}

void UpdateFetch::ReplyFinished() {
  timer_.stop();
  if (reply_.isNull()) return;
  QNetworkReply* reply = reply_;
  reply_.clear();
  reply->deleteLater();
  FetchResult result;
  if (timed_out_) {
    result.number = kTimedOutNumber;
    result.description =
        "The update server did not answer within " + DurationText(timeout_ms_) + ".";
  } else if (too_large_) {
    result.number = kTooLargeNumber;
    result.description = "The update server's answer is too large to be a version file.";
  } else if (reply->error() != QNetworkReply::NoError) {
    result.number = static_cast<int>(reply->error());
    result.description = ToStdString(reply->errorString());
  } else {
    result.ok = true;
    result.text = reply->readAll().toStdString();
  }
  Q_EMIT Finished(result);
}

}  // namespace quillmere::ui
