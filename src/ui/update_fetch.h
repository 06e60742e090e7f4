#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <string>

class QNetworkAccessManager;
class QNetworkReply;

namespace quillmere::ui {

/// Where and how the update check asks.
struct UpdateSource {
  std::string address;  ///< the version file's address
  std::string ca_file;  ///< an extra trusted CA certificate file (PEM); empty for none
  int timeout_ms = 20000;
};

/// The source the program uses: QUILLMERE_UPDATE_URL (else the project's https address),
/// QUILLMERE_UPDATE_CA_FILE, and a 20-second time-out.
UpdateSource UpdateSourceFromEnvironment();

/// What a fetch brought: the answer's text, or a failure number and description.
struct FetchResult {
  bool ok = false;
  std::string text;
  int number = 0;
  std::string description;
};

/// @brief Fetches one address as text with Qt Network, without blocking: HTTPS certificates are
/// verified against the system's trust store and the source's CA file; the fetch gives up
/// after the time-out, and an answer larger than a version file could be is refused. The
/// window that starts it stays live; Finished says how it ended. GUI thread only.
class UpdateFetch : public QObject {
  Q_OBJECT

 public:
  explicit UpdateFetch(QObject* parent = nullptr);
  ~UpdateFetch() override;

  /// Starts fetching `source`. False, and nothing started, while a fetch runs.
  bool Start(const UpdateSource& source);
  /// True from Start until Finished.
  bool Running() const { return !reply_.isNull(); }
  /// Ends a running fetch without a Finished signal.
  void Cancel();

 Q_SIGNALS:
  /// The fetch has ended.
  void Finished(const quillmere::ui::FetchResult& result);

 private:
  void ReplyFinished();
  void ReplyData();
  void TimedOut();

  QNetworkAccessManager* network_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QTimer timer_;
  int timeout_ms_ = 0;
  bool timed_out_ = false;
  bool too_large_ = false;
};

}  // namespace quillmere::ui
