#include "API/ZQGetQuestionApi.h"

namespace zq {

QString ZQGetQuestionApi::requestUrl() const { return QStringLiteral("/zzharu/usercenter/ClientGetQuestion.action"); }

}  // namespace zq
