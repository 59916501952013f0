#pragma once
// The base of every request of the reader module. A subclass says where the request goes
// (`roughUrl`), what it carries (`roughArgument`) and, when it writes, that its method is
// POST; the base builds the final URL and arguments with the common parameters and the
// signature "sc", gives the four header fields and the host, checks the reply and hands
// it to the parser the request was started with. The outcome reaches one of two parsed
// callbacks: a success leaves the result in the parser's `datas`, a failure leaves a
// reader error in the request's (and the parser's) `error`; a failure always carries one.
//
// Building (URL, arguments, headers) is kept apart from starting, so the same request can
// be sent synchronously from a serial queue's thread. The arguments and the signature are
// built afresh whenever the HTTP client asks for them, which it does once per send: each
// send takes one serial number.
//
// The "unique" start merges identical requests (same class, rough URL and rough
// arguments) issued while one of them is in flight into its single round trip.
//
// Requests are owned through shared_ptr; callbacks run on the main thread.
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

#include "API/ZQRequest.h"
#include "reader/framework/base/ZQRError.h"
#include "reader/framework/network/ZQRBaseParser.h"

class QObject;

namespace zq {

class ZQRRequest : public ZQRequest {
 public:
  using ParsedCompletion = std::function<void(ZQRRequest& request)>;

  ZQRRequest() = default;
  ~ZQRRequest() override;

  // --- What subclasses say ------------------------------------------------------------
  // The path: "/zzharu/read/" and `actionName` for the reader's actions.
  virtual QString roughUrl() const { return QString(); }
  // The action's own arguments; none for a request that has no argument set.
  virtual std::optional<QVariantMap> roughArgument() const { return std::nullopt; }
  // The action's file name, for example "bookPrice.action".
  virtual QString actionName() const { return QString(); }
  // Run on the request before every parse.
  virtual void commonProcessRequest(ZQRRequest& request) { Q_UNUSED(request); }

  // --- What the HTTP client asks ------------------------------------------------------
  // GET: the rough URL; POST: the rough URL with "?imei=…&token=…" (empty values stay).
  QString requestUrl() const override;
  // The final arguments, built afresh (one serial number per call).
  std::optional<QVariantMap> requestArgument() override;
  // Exactly "Accept-Encoding", "ClientVersion", "User-Agent" and "Referrer".
  HeaderList requestHeaderFieldValueDictionary() const override;

  QString processUrl(const QString& roughUrl) const;
  QVariantMap processArguments(const std::optional<QVariantMap>& roughArgument) const;
  // The rough arguments with "q" (unless the URL is on the tracker's filtered list), "token"
  // and "imei" (when known), "pfunction" (gateways), "nwt" and "sc" over all of them; a POST
  // then drops "token" and "imei", which its URL carries.
  QVariantMap orderArgu(const QVariantMap& argument) const;
  // Runs `commonProcessRequest`, then the parser (unless an error is set already, which
  // then goes to the parser); a refusal copies the parser's error into the request.
  bool parseResponse(ZQRRequest& request);

  // The path of the request's URL up to the first "?", its last component; none when the
  // text is empty or has no "?".
  static QString actionName(const QString& url);
  // The operation text of a carried request: its URL and rough arguments as the canonical
  // text (path, "?", sorted unescaped pairs); none when a value would add parameters of its
  // own ("&", "=", "?" or "#" in it), so the line could not be read back as written.
  static std::optional<QString> operationTextOfRequest(const ZQRRequest& request);
  // The "operations" text of a gateway request: a JSON array of the operation texts, in
  // order; none when one of them is refused.
  static std::optional<QString> createArgumentWithRequests(const QList<std::shared_ptr<ZQRRequest>>& requests);

  // --- Starting ----------------------------------------------------------------------
  void startWithParse(std::shared_ptr<ZQRParseProtocol> parser, ParsedCompletion success, ParsedCompletion failure);
  // As startWithParse, unless an equal request is in flight: then this one is not sent and
  // completes with that one's parser error and datas. `owner`, when given, bounds this
  // request's life: when it is destroyed the request leaves its group unreported.
  void startUniqueRequestWithParse(std::shared_ptr<ZQRParseProtocol> parser, QObject* owner,
                                   ParsedCompletion success, ParsedCompletion failure);
  // Sends the request and waits for the reply, on a serial queue's thread (never the main
  // one); true when the reply's envelope and the parser accept it, else error() says why.
  // The callbacks and the unique grouping do not take part.
  bool sendSynchronouslyWithParse(std::shared_ptr<ZQRParseProtocol> parser);
  // Drops the callbacks and stops the transfer.
  void stop();
  // Drops the client's callbacks and both parsed callbacks.
  void clearCompletionBlock();

  // --- State -------------------------------------------------------------------------
  bool isUnique() const { return m_unique; }
  // The reader error of the last failed completion (it hides the server-access error of
  // the base class, which reader requests do not use).
  const std::optional<ZQRError>& error() const { return m_readerError; }
  void setError(const std::optional<ZQRError>& error) { m_readerError = error; }
  const std::shared_ptr<ZQRParseProtocol>& parser() const { return m_parser; }
  void setParser(std::shared_ptr<ZQRParseProtocol> parser) { m_parser = std::move(parser); }
  const ParsedCompletion& succesParsedCompleteBlock() const { return m_success; }
  const ParsedCompletion& failureParsedCompleteBlock() const { return m_failure; }

  // The stored session token, read afresh ("" without one).
  static QString token();
  // Base64 of the device identifier, computed afresh.
  static QString imei();

  // Same class, rough URL and rough arguments; a request without either equals none.
  bool isEqual(const ZQRRequest& other) const;

  // Shows the tip of a session that ended elsewhere (HTTP 481 or 482); the app installs a
  // transient tip at start-up. The text is kZQRSessionEndedTip.
  static void setSessionEndTipPresenter(std::function<void(const QString& text)> presenter);

 protected:
  void requestSucceeded() override;
  void requestFailed() override;
  // Why the request must not go out at all (nothing is sent and the failure callback runs
  // with this error on the next turn); none by default.
  virtual std::optional<ZQRError> refusalBeforeStart() const { return std::nullopt; }

 private:
  friend class ZQRUniqueRequestManager;
  void fail(const ZQRError& fallback);
  void deliver(bool succeeded);
  void clearParsedCompletionBlocks();

  bool m_unique = false;
  std::optional<ZQRError> m_readerError;
  std::shared_ptr<ZQRParseProtocol> m_parser;
  ParsedCompletion m_success;
  ParsedCompletion m_failure;
};

inline const QString kZQRSessionEndedTip = QStringLiteral("您的帐号已在别的移动设备登录，请检查帐号密码是否泄露！");

}  // namespace zq
