#pragma once
// The identifiers the device offers the app: the advertising identifier with its
// tracking flag, a simulated identifier for when tracking is limited, and the system
// version, model and machine identifier of the profile.
#include <QString>
#include <memory>

namespace zq {

inline constexpr const char* kZeroIdentifier = "00000000-0000-0000-0000-000000000000";

class DeviceIdentifiers {
 public:
  virtual ~DeviceIdentifiers() = default;
  // UUID text in upper case; all zeros while tracking is limited.
  virtual QString advertisingIdentifier() const = 0;
  virtual bool isAdvertisingTrackingEnabled() const = 0;
  // Stable for this machine, in the same 36-character form.
  virtual QString simulatedIdentifier() const = 0;

  QString systemVersion() const;
  QString model() const;    // the family text ("iPhone")
  QString machine() const;  // the hardware identifier ("iPhone7,2")

  static DeviceIdentifiers& shared();
  static void install(std::shared_ptr<DeviceIdentifiers> identifiers);
};

// The 36-character UUID form of the first 16 bytes of `bytes`, upper case.
QString uuidTextFromBytes(const QByteArray& bytes);

// The desktop's answers. The advertising identifier is made once per install and kept
// under the root; tracking follows the configuration ("device.adTrackingEnabled",
// "true" unless set to "false"). The simulated identifier is the MD5 of the machine's id
// in UUID form. Values are read once and refreshed when the app returns to the
// foreground (a changed setting shows then); the refresh never changes a stable value.
class HostDeviceIdentifiers final : public DeviceIdentifiers {
 public:
  HostDeviceIdentifiers();
  ~HostDeviceIdentifiers() override;
  QString advertisingIdentifier() const override;
  bool isAdvertisingTrackingEnabled() const override;
  QString simulatedIdentifier() const override;
  void refresh();

 private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

class FakeDeviceIdentifiers final : public DeviceIdentifiers {
 public:
  QString advertisingIdentifier() const override {
    return m_trackingEnabled ? m_advertising : QString::fromLatin1(kZeroIdentifier);
  }
  bool isAdvertisingTrackingEnabled() const override { return m_trackingEnabled; }
  QString simulatedIdentifier() const override { return m_simulated; }

  void setAdvertisingIdentifier(const QString& id) { m_advertising = id; }
  void setTrackingEnabled(bool enabled) { m_trackingEnabled = enabled; }
  void setSimulatedIdentifier(const QString& id) { m_simulated = id; }

 private:
  QString m_advertising = QStringLiteral("6D92078A-8246-4BA4-AE5B-76104861E7DC");
  QString m_simulated = QStringLiteral("0A1B2C3D-4E5F-4061-8293-A4B5C6D7E8F9");
  bool m_trackingEnabled = true;
};

}  // namespace zq
