#pragma once
// Captions shown without their value ("更新：", "上传：" with nothing after them), for the
// picture tests of screens whose rows put a caption before each value.
#include "platform/testing/UiDriver.h"
#include "platform/ui/Label.h"

#include <QRegularExpression>
#include <QStringList>

namespace zq::test {

// The texts of the labels on screen under `root` (the whole screen when null) that hold a
// caption without a value: a part of the text, between runs of two or more blanks, that
// ends with a colon.
inline QStringList labelsWithoutValue(const ui::UiDriver& driver, ui::View* root = nullptr) {
  static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
  QStringList found;
  for (ui::Label* label : driver.findAll<ui::Label>(root)) {
    if (!driver.isVisibleOnScreen(label)) continue;
    for (const QString& part : label->text().split(gap, Qt::SkipEmptyParts)) {
      const QString trimmed = part.trimmed();
      if (trimmed.endsWith(QChar(0xFF1A)) || trimmed.endsWith(QLatin1Char(':'))) {
        found << label->text();
        break;
      }
    }
  }
  return found;
}

}  // namespace zq::test
