#pragma once
// Logging category of the local database. Statement texts may be logged (they hold fixed
// SQL only); bound values never are, since they carry tokens and passwords.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcData)
