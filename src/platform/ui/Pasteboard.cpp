/*
 * Keeps one string for the process, choosing between Qt's clipboard and a member afresh at each
 * read and write.
 */
#include "platform/ui/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace zq::ui {

Pasteboard& Pasteboard::general() {
  static Pasteboard p;
  return p;
}

bool Pasteboard::useSystem() const {
  // Without an application object there is no clipboard to ask, so the member serves then too.
  return qGuiApp && QGuiApplication::platformName() != QLatin1String("offscreen") &&
         QGuiApplication::platformName() != QLatin1String("minimal");
}

QString Pasteboard::string() const { return useSystem() ? QGuiApplication::clipboard()->text() : m_memory; }

void Pasteboard::setString(const QString& text) {
  if (useSystem()) QGuiApplication::clipboard()->setText(text);
  else m_memory = text;
}

}  // namespace zq::ui
