#pragma once
// Reachability and telephony: network status and flags, radio technology, SIM codes,
// interface addresses. Change notices are posted on the main thread as
// "kReachabilityChangedNotification" with the monitor as object.
#include <QMap>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zq {

inline constexpr const char* kReachabilityChangedNotification = "kReachabilityChangedNotification";

// Radio access technologies as the telephony service names them.
inline constexpr const char* kRadioAccessTechnologyLTE = "CTRadioAccessTechnologyLTE";
inline constexpr const char* kRadioAccessTechnologyEdge = "CTRadioAccessTechnologyEdge";
inline constexpr const char* kRadioAccessTechnologyGPRS = "CTRadioAccessTechnologyGPRS";
inline constexpr const char* kRadioAccessTechnologyWCDMA = "CTRadioAccessTechnologyWCDMA";

class NetworkInfo : public QObject {
 public:
  enum Status { NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };

  virtual Status status() const = 0;
  virtual bool isCellular() const = 0;
  virtual bool isTransientConnection() const = 0;
  virtual bool isConnectionRequired() const = 0;
  // Empty when none is reported.
  virtual QString radioAccessTechnology() const = 0;
  virtual QString mobileCountryCode() const = 0;
  virtual QString mobileNetworkCode() const = 0;
  // The IPv4 address of a named interface ("en0" Wi-Fi, "pdp_ip0" mobile data); empty
  // when it has none.
  virtual QString ipv4Address(const QString& interfaceName) const = 0;

  // Called on the main thread when the SIM's carrier changes.
  void setCarrierChangedHandler(std::function<void()> handler) { m_carrierChanged = std::move(handler); }

  static NetworkInfo& shared();
  // Installs `info` (tests install a FakeNetworkInfo); nullptr restores the real one.
  static void install(std::shared_ptr<NetworkInfo> info);

  // How the real monitor loads its backend (the system's network service, over its bus):
  // at once unless a starter is set, which may hold the load back (the launch holds it
  // until its first frame is shown). Until then the network reads as it does without a
  // backend; a state that differs once the backend is there is posted as a change.
  using BackendStarter = std::function<void(std::function<void()> load)>;
  static void setBackendStarter(BackendStarter starter);

 protected:
  // Any thread: posts the change notice on the main thread.
  void notifyChanged();
  void notifyCarrierChanged();

 private:
  std::function<void()> m_carrierChanged;
};

// Built on QNetworkInformation. Without a backend (CI, or no system bus to reach one) it
// reports Wi-Fi, online. Radio
// technology, SIM codes and the mapping of interface names to host interfaces come from
// the configuration ("telephony.radio", "telephony.mcc", "telephony.mnc",
// "net.interface.en0", "net.interface.pdp_ip0").
class QtNetworkInfo final : public NetworkInfo {
 public:
  QtNetworkInfo();  // the backend's load is given to the starter
  Status status() const override;
  bool isCellular() const override;
  bool isTransientConnection() const override { return false; }
  bool isConnectionRequired() const override { return false; }
  QString radioAccessTechnology() const override;
  QString mobileCountryCode() const override;
  QString mobileNetworkCode() const override;
  QString ipv4Address(const QString& interfaceName) const override;
};

class FakeNetworkInfo final : public NetworkInfo {
 public:
  Status status() const override { return m_status; }
  bool isCellular() const override { return m_cellular; }
  bool isTransientConnection() const override { return m_transient; }
  bool isConnectionRequired() const override { return m_connectionRequired; }
  QString radioAccessTechnology() const override { return m_radio; }
  QString mobileCountryCode() const override { return m_mcc; }
  QString mobileNetworkCode() const override { return m_mnc; }
  QString ipv4Address(const QString& interfaceName) const override;

  void setStatus(Status status) { m_status = status; }
  void setFlags(bool cellular, bool transient, bool connectionRequired);
  void setRadioAccessTechnology(const QString& radio) { m_radio = radio; }
  void setCarrier(const QString& mcc, const QString& mnc);
  void setAddress(const QString& interfaceName, const QString& address);
  // Sets status, flags and radio so that the detail status reads `detail`:
  // 0 none, 1 mobile of unknown generation, 2 Wi-Fi, 3 2G, 4 3G, 5 4G. Posts a change.
  void setDetail(int detail);
  // Posts the change notice (from a worker thread when asked; it still arrives on main).
  void fireChange(bool fromWorker = false);
  void fireCarrierChange(bool fromWorker = false);

 private:
  Status m_status = ReachableViaWiFi;
  bool m_cellular = false;
  bool m_transient = false;
  bool m_connectionRequired = false;
  QString m_radio;
  QString m_mcc;
  QString m_mnc;
  QMap<QString, QString> m_addresses;
};

}  // namespace zq
