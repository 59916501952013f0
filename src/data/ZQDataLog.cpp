/*
 * Defines the logging category lcData under the name zq.data.
 */
#include "data/ZQDataLog.h"

Q_LOGGING_CATEGORY(lcData, "zq.data")
