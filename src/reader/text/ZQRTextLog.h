#pragma once
// The logging category of the reader's text pipeline. Nothing logged names a key or a text.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcReaderText)
