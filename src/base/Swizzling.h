#pragma once
// Debug logging of notifications: once installed, every notification posted with a name
// and an object (and no user information) writes "notificationName-><name> object-><class>"
// to the notifications log category before it is delivered: names only, never user
// information or an object's contents. Debug builds only; in other builds installing does
// nothing.
#include <QString>

class QObject;

namespace zq {

// Installs the logging on the default notification centre; later calls do nothing.
// Called first thing at launch, before anything posts.
void installNotificationLogging();

// Whether installNotificationLogging() has put the logging in place.
bool isNotificationLoggingInstalled();

// The line written for a notification of `name` sent by `object` (may be null: "(null)").
QString notificationLogLine(const QString& name, const QObject* object);

}  // namespace zq
