#include "AccountProfiles.h"

#include <QJsonArray>

namespace zqs {

namespace {

constexpr qint64 kProfileEmailSet = 2;
constexpr qint64 kProfileEmailVerified = 4;
constexpr qint64 kProfileReceiveLetter = 0x800;
constexpr int kProfileQQ = 1;
constexpr int kProfileWeibo = 2;
constexpr int kProfileWeChat = 3;
constexpr qint64 kProfileLongestText = 200;  // UTF-16 units of an edited text

// The userState bit of each platform, and its name on a nickname made up for it.
struct ProfilePlatform {
  int type;
  qint64 bit;
  const char* prefix;  // of the bind request's "openId"
  const char* name;
};
constexpr ProfilePlatform kProfilePlatforms[] = {
    {kProfileQQ, 32, "QQ_", "QQ"},
    {kProfileWeibo, 16, "Sina_", "微博"},
    {kProfileWeChat, 128, "WeiXin_", "微信"},
};

QJsonObject profileEnvelope(int status = 0, const QString& msg = QStringLiteral("成功")) {
  return QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("msg"), msg}};
}

bool hasParam(const Params& params, const char* key) { return params.find(key) != params.end(); }

// What an edit of the record may change.
constexpr const char* kProfileEdited[] = {"nickName", "email", "sex", "birthday", "areaIds", "description", "receiveLetter"};

QString profileText(const Params& params, const char* key) { return QString::fromStdString(paramValue(params, key)); }

bool profileFilled(const QString& text) { return !text.trimmed().isEmpty(); }

}  // namespace

void AccountProfiles::open(const std::string& token, Profile start) {
  std::lock_guard lock(m_mutex);
  m_profiles[token] = std::move(start);
}

bool AccountProfiles::isAccount(const std::string& token) const {
  std::lock_guard lock(m_mutex);
  return m_profiles.count(token) > 0;
}

bool AccountProfiles::amends(const std::string& service, const std::string& action) {
  return (service == "usercenter" && action == "ClientLogon") || (service == "userclient" && action == "ClientGetUserInfo");
}

qint64 AccountProfiles::stateOf(const Profile& p, qint64 others) {
  qint64 state = others & ~(kProfileEmailSet | kProfileEmailVerified | kProfileReceiveLetter);
  for (const ProfilePlatform& platform : kProfilePlatforms) state &= ~platform.bit;
  if (!p.email.isEmpty()) state |= kProfileEmailSet | (p.emailVerified ? kProfileEmailVerified : 0);
  if (p.receiveLetter) state |= kProfileReceiveLetter;
  for (const ProfilePlatform& platform : kProfilePlatforms) {
    if (p.bound.count(platform.type)) state |= platform.bit;
  }
  return state;
}

QJsonObject AccountProfiles::record(const Profile& p, qint64 userState) const {
  QJsonObject fields{{QStringLiteral("userId"), p.userId},
                     {QStringLiteral("nickname"), p.nickname},
                     {QStringLiteral("description"), p.description},
                     {QStringLiteral("email"), p.email},
                     {QStringLiteral("sex"), p.sex},
                     {QStringLiteral("birthday"), p.birthday},
                     {QStringLiteral("areaIds"), p.areaIds},
                     {QStringLiteral("userState"), stateOf(p, userState)}};
  return fields;
}

void AccountProfiles::amend(const std::string& service, const std::string& action, const Params& params,
                            QJsonObject& reply) const {
  if (reply.value(QLatin1String("status")).toInt(-1) != 0) return;
  std::string token = paramValue(params, "token");
  if (service == "usercenter" && action == "ClientLogon") token = reply.value(QLatin1String("token")).toString().toStdString();
  std::lock_guard lock(m_mutex);
  const auto it = m_profiles.find(token);
  if (it == m_profiles.end()) return;
  // Another user's page keeps its own record.
  if (service == "userclient" && reply.value(QLatin1String("userId")).toInteger() != it->second.userId) return;
  const QJsonObject own = record(it->second, reply.value(QLatin1String("userState")).toInteger());
  for (auto field = own.begin(); field != own.end(); ++field) reply.insert(field.key(), field.value());
}

std::optional<QJsonObject> AccountProfiles::answer(const std::string& service, const std::string& action,
                                                   const Params& params) {
  bool edit = false;
  if (service == "userclient" && action == "ClientEditUser") {
    for (const char* key : kProfileEdited) edit = edit || hasParam(params, key);
  }
  const bool bindRequest = service == "usercenter" && action == "ThirdPartyRegister" && paramValue(params, "type") == "1";
  const bool unbind = service == "userclient" && action == "unBund";
  const bool platforms = service == "userclient" && action == "userExtInfo" && paramValue(params, "type") == "1";
  if (!edit && !bindRequest && !unbind && !platforms) return std::nullopt;
  const std::string& token = paramValue(params, "token");
  std::lock_guard lock(m_mutex);
  const auto it = m_profiles.find(token);
  if (it == m_profiles.end()) return std::nullopt;
  Profile& p = it->second;
  if (edit) return this->edit(p, params);
  if (bindRequest) return bind(token, p, params);
  if (unbind) {
    const std::optional<long long> type = paramInteger(params, "type");
    if (!type || !p.bound.count(static_cast<int>(*type))) return profileEnvelope(1, QStringLiteral("该帐号尚未绑定"));
    p.bound.erase(static_cast<int>(*type));
    return profileEnvelope();
  }
  QJsonArray nicknames;
  for (const auto& [type, nickname] : p.bound) {
    nicknames.append(QJsonObject{{QStringLiteral("type"), type}, {QStringLiteral("nickName"), nickname}});
  }
  QJsonObject reply = profileEnvelope();
  reply.insert(QStringLiteral("data"), QJsonObject{{QStringLiteral("thirdNick"), nicknames}});
  return reply;
}

QJsonObject AccountProfiles::edit(Profile& p, const Params& params) {
  // Checked whole before anything changes: a refused edit changes nothing.
  for (const char* key : {"nickName", "email", "birthday", "areaIds", "description"}) {
    if (profileText(params, key).size() > kProfileLongestText) return profileEnvelope(2, QStringLiteral("内容过长"));
  }
  if (hasParam(params, "nickName") && !profileFilled(profileText(params, "nickName"))) {
    return profileEnvelope(2, QStringLiteral("昵称不能为空"));
  }
  const std::optional<long long> sex = paramInteger(params, "sex");
  if (hasParam(params, "sex") && (!sex || (*sex != 1 && *sex != 2))) return profileEnvelope(2, QStringLiteral("参数错误"));
  const std::optional<long long> letters = paramInteger(params, "receiveLetter");
  if (hasParam(params, "receiveLetter") && !letters) return profileEnvelope(2, QStringLiteral("参数错误"));

  if (hasParam(params, "nickName")) p.nickname = profileText(params, "nickName");
  if (sex) p.sex = *sex;
  if (hasParam(params, "birthday")) p.birthday = profileText(params, "birthday");
  if (hasParam(params, "areaIds")) p.areaIds = profileText(params, "areaIds");
  if (hasParam(params, "description")) p.description = profileText(params, "description");
  if (letters) p.receiveLetter = *letters ? 1 : 0;
  if (hasParam(params, "email")) {
    const QString email = profileText(params, "email");
    // A new address waits for its verification.
    if (email != p.email) p.emailVerified = false;
    p.email = email;
  }
  return profileEnvelope();
}

QJsonObject AccountProfiles::bind(const std::string& token, Profile& p, const Params& params) {
  const QString openId = profileText(params, "openId");
  for (const ProfilePlatform& platform : kProfilePlatforms) {
    if (!openId.startsWith(QLatin1String(platform.prefix))) continue;
    if (profileText(params, "accessToken").isEmpty()) return profileEnvelope(2, QStringLiteral("授权失败，请重新授权"));
    const QString sent = profileText(params, "nickname").left(kProfileLongestText);
    p.bound[platform.type] = profileFilled(sent) ? sent : p.nickname + QStringLiteral("的") + QString::fromUtf8(platform.name);
    QJsonObject reply = profileEnvelope(0, QStringLiteral("绑定成功"));
    const QJsonObject own = record(p, 0);
    for (auto field = own.begin(); field != own.end(); ++field) reply.insert(field.key(), field.value());
    reply.insert(QStringLiteral("token"), QString::fromStdString(token));
    return reply;
  }
  return profileEnvelope(2, QStringLiteral("不支持的帐号类型"));
}

bool AccountProfiles::profileComplete(const std::string& token) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_profiles.find(token);
  if (it == m_profiles.end()) return false;
  const Profile& p = it->second;
  return profileFilled(p.nickname) && (p.sex == 1 || p.sex == 2) && profileFilled(p.description);
}

bool AccountProfiles::socialBound(const std::string& token) const {
  std::lock_guard lock(m_mutex);
  const auto it = m_profiles.find(token);
  return it != m_profiles.end() && !it->second.bound.empty();
}

}  // namespace zqs
