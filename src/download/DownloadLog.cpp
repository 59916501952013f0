/*
 * Defines the download log category; debug messages stay off by default.
 */
#include "download/DownloadLog.h"

Q_LOGGING_CATEGORY(lcDownload, "zq.download", QtWarningMsg)
