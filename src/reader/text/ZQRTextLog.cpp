/*
 * Defines the logging category declared in the header, named "zq.reader.text".
 */
#include "reader/text/ZQRTextLog.h"

Q_LOGGING_CATEGORY(lcReaderText, "zq.reader.text")
