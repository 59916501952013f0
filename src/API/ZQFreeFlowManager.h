#pragma once
// The carrier free-data-traffic manager, one per process. It learns the subscriber's phone
// number and a carrier token, asks the service whether that number has ordered free data,
// keeps the last known order in the "LocalOrder" file, builds the order page's address,
// reads what the order page hands back and decides when the carrier proxy is on.
//
// Everything runs on the main thread: notifications, request completions and the check.
#include <QDateTime>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "API/ZQError.h"
#include "API/ZQFreeFlowOrder.h"

namespace zq {

struct Notification;

// What the order page hands back in its "dunecast://flowfree?…" return link.
struct ZQFFOrderResult {
  qint64 result = 0;
  QString phoneNum;
  QString token;
  QString imsi;

  ZQFFOrderResult() = default;
  explicit ZQFFOrderResult(const QString& notificationUrl) { parseWithUrl(notificationUrl); }
  // Reads "access_token", "imsi", "state", "trialState" and "phone" from the link's query.
  // Pieces without "=" are skipped; malformed escapes, huge or control-character values
  // are dropped rather than stored.
  void parseWithUrl(const QString& url);
};

// The "LocalOrder" file in the documents folder: a small JSON object, written atomically
// with owner-only permissions.
class ZQFFOrderStore {
 public:
  static bool saveWithLocalOrder(const ZQFreeFlowOrder& order);
  // Null when there is no file or it cannot be read.
  static std::shared_ptr<ZQFreeFlowOrder> readLoackOrder();
  static void removeLoacalOrder();
  static QString filePath();
};

class ZQFreeFlowManager : public QObject {
 public:
  using Completion = std::function<void()>;
  using Failure = std::function<void(const ZQErrorPtr&)>;
  using UrlCompletion = std::function<void(const QString& url)>;

  // Created on first use (main thread): reads the stored order and listens for the
  // foreground, network-change and SIM-change notices. Never released.
  static ZQFreeFlowManager& shareManager();

  // The hook that moves the playing online track onto the proxy (installed at launch).
  static void setConvertPlayItemHook(std::function<void()> hook);

  // --- Stored and learned state ---------------------------------------------------------
  // The order stored for this phone, or null when the user has none.
  std::shared_ptr<ZQFreeFlowOrder> localOrder() const { return m_localOrder; }
  void setLocalOrder(std::shared_ptr<ZQFreeFlowOrder> order) { m_localOrder = std::move(order); }
  std::shared_ptr<ZQMobileInfo> currentMobileInfo() const { return m_currentMobileInfo; }
  QString authToken() const { return m_authToken; }
  QString unikey() const { return m_unikey; }
  unsigned currentPhoneState() const { return m_currentPhoneState; }
  bool isCheckRunning() const { return m_checkRunning; }

  // --- Notices --------------------------------------------------------------------------
  void applicationWillEnterForeground(const Notification& notice);
  void networkDidChange(const Notification& notice);
  void changeCard(const Notification& notice);

  // --- The check and its steps ------------------------------------------------------------
  // The free-flow check. A check arriving while one runs is dropped, completion included.
  void handleFreeFlowIgnoreExpire(bool ignoreExpire, Completion completion);
  // unikey (once per process), then the carrier token and phone number.
  void requestMobileInfoWithSuccess(Completion success, Failure failure);
  void requestPhoneNumberAndTokenWithSuccess(Completion success, Failure failure);
  // The product query; sets currentPhoneState() on success.
  void requestOrderWithToken(const QString& token, Completion success, Failure failure);

  // Off is always passed on; on only over cellular on the partner carrier.
  void setupFreeFlowProxy(bool on);
  void setupFreeFlowByLocalOrder();
  void replaceLocalOrder();
  void removeLocalOrder();
  void saveLocalWithOrderResult(const ZQFFOrderResult& result);

  // --- Order page ---------------------------------------------------------------------------
  void handleOrderWithCompletion(UrlCompletion completion);
  QString wapEntranceUrlWithToken(const QString& token, const std::shared_ptr<ZQMobileInfo>& mobileInfo) const;
  void handleReceiveOrderFinishNotificationWithUrl(const QString& url);

  bool showFreeFlowEntrance() const;

  // Back to the state at creation with the stored order read again (tests).
  void reset();

 private:
  ZQFreeFlowManager();
  void registerNotification();
  void finishCheck(const Completion& completion);

  std::shared_ptr<ZQFreeFlowOrder> m_localOrder;
  std::shared_ptr<ZQMobileInfo> m_currentMobileInfo;
  QString m_authToken;
  QString m_unikey;
  unsigned m_currentPhoneState = 0;
  bool m_checkRunning = false;
};

// User-default key: the date of the last successful product query.
inline constexpr const char* kLastRequestPhoneNumKey = "kLastRequestPhoneNumKey";

}  // namespace zq
