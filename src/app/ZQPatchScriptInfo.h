#pragma once
// The signed description of a hot-patch script ("version.js"): its version, the device
// conditions it needs, its staged roll-out fraction, and the signatures of its canonical
// text (infoSC) and of the script content (contentSC).
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>

namespace zq {

class ZQPatchCondition {
 public:
  QString key;        // "OS" or "Device"; others are ignored
  uint relation = 0;  // OS only: 1 =, 2 >, 3 ≥, 4 <, 5 ≤
  QVariant value;     // a number or a text

  explicit ZQPatchCondition(const QVariantMap& dictionary);
  // Key text → kind number: "OS" 1, "Device" 2.
  static QVariantMap conditionKeys();
};

class ZQPatchScriptInfo {
 public:
  int version = 0;
  QList<ZQPatchCondition> conditions;
  double grayValue = 0;
  QString infoJson;  // the canonical text that infoSC signs
  QString contentSC;
  QString infoSC;

  // From the file's JSON object; none without an "info" object, or when its "conditions"
  // cannot be written back as JSON.
  static std::shared_ptr<ZQPatchScriptInfo> initWithDictionary(const QVariantMap& dictionary);
};

}  // namespace zq
