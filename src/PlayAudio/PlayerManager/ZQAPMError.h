#pragma once
// A play error: the text shown to the listener, the general error code and the play
// error code the play manager acts on (table in errorWithPlayCode).
#include <QString>
#include <memory>
#include <optional>

namespace zq {

struct ZQAPMError;
using ZQAPMErrorPtr = std::shared_ptr<const ZQAPMError>;

struct ZQAPMError {
  QString errorMessage;
  qint64 errorCode = 0;
  qint64 amp_errorCode = 0;

  // Play error codes.
  enum PlayCode : qint64 {
    Other = 0,             // a page load or a list player error without a closer code
    AudioUnavailable = 1,  // the audio session cannot be set up
    NotBought = 2,
    MembersOnly = 3,
    Deleted = 4,           // the chapter or audio is not in the list
    InvalidUrl = 5,
    NetworkFailure = 6,
    MobileNetwork = 7,     // the next track needs mobile data and is not downloaded
    NothingToPlay = 8,
  };

  // The text of a play code. Codes 0, 2 and 3 show the handed-over message when it is not
  // empty; code 0 without one shows the default network text.
  static QString textForPlayCode(qint64 code, const QString& handedMessage = QString());
  // The error the play manager stores: the code's text, as errorCode the handed-over
  // error's code when an error was handed over (else the play code), and the play code.
  static ZQAPMErrorPtr errorWithPlayCode(qint64 code, const QString& handedMessage = QString(),
                                         std::optional<qint64> handedCode = std::nullopt);
};

}  // namespace zq
