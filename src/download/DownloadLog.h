#pragma once
// The download subsystem's debug console category.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDownload)
