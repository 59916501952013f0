#pragma once
// Chooses, once at launch, which implementation of each replaceable platform service the
// process uses, from the "services.<name>" keys of the configuration (an environment
// variable overrides each; see Config), and installs it in the service registry:
//   "real"        the adapter built on the desktop (where one exists);
//   "standin"     the stand-in that answers by itself, as scripted;
//   "interactive" the stand-in asking the developer through a "【模拟】…" alert.
// A missing key keeps the service's default; a value the service does not offer is
// logged as an error and the default is kept.
#include <QList>
#include <QString>
#include <QStringList>

namespace zq {

class ServiceSetup {
 public:
  struct Choice {
    QString service;    // the name after "services."
    QString installed;  // what was installed: "real", "standin" or "interactive"
    QString error;      // the logged error when the configured value was refused
  };
  // The services that can be chosen, with the values each accepts (the default first).
  struct Service {
    QString name;
    QStringList values;
  };
  static const QList<Service>& services();

  // Reads every "services.<name>" key and installs the choice; returns what it did.
  static QList<Choice> installFromConfig();
};

}  // namespace zq
