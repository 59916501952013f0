#pragma once
// The one source of build-time values: hosts of the service roles, platform keys, the
// signing key, public keys. Read from resources/config.json; every key can be overridden
// by an environment variable named ZQCONF_ + the key upper-cased with '.' as '_'
// (e.g. "host.read" → ZQCONF_HOST_READ). Values are never logged.
#include <QString>
#include <QVariant>

namespace zq {

class Config {
 public:
  // The value of `key`, or `fallback` when neither the environment nor the file has it.
  static QString value(const QString& key, const QString& fallback = QString());
  static bool has(const QString& key);
  // Overrides a key for this process (tests).
  static void set(const QString& key, const QString& value);
  // Drops overrides and re-reads the file.
  static void reload();
  // Name of the environment variable that overrides `key`.
  static QString environmentName(const QString& key);
};

}  // namespace zq
