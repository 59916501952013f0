#pragma once
// The demo accounts' own records: the profile the account edits (nickname, e-mail, gender,
// birthday, area, signature) and the outside accounts (QQ, Weibo, WeChat) bound to
// it. Every reply that carries the account's own record (the login, its user information,
// a binding) is told from here, so the profile screen, the account security screen, the
// gender choice and the binding screen all read one record, and what the account edits
// stays edited.
//
// The record starts from the catalogue's user ("name", "desc" and the further fields of its
// "profile" object: "email", "emailVerified", "sex", "birthday", "areaIds"). The avatar
// stays the one the world draws for the account.
//
// userState bits of the record: 2 an e-mail address is set, 4 it is verified, 16 Weibo,
// 32 QQ, 128 WeChat bound; the other bits of a reply are kept as they come.
//
// Answered for a demo account (answer), before any fixture:
//   userclient/ClientEditUser: any of "nickName", "email", "sex" (1 or 2), "birthday",
//     "areaIds", "description", "receiveLetter" changes the record; an edit of the avatar
//     alone is left to the fixtures.
//   usercenter/ThirdPartyRegister with "type" 1 (a binding): "openId" "QQ_…", "WeiXin_…" or
//     "Sina_…" binds that platform (its nickname: "nickname" when sent, else the account's
//     own with the platform's name); the reply is the account's record.
//   userclient/unBund "type" 1 QQ, 2 Weibo, 3 WeChat: the binding is removed; one that is
//     not bound is refused.
//   userclient/userExtInfo "type" 1: the bound platforms' nicknames ("thirdNick").
// Brought up to date (amend): usercenter/ClientLogon and userclient/ClientGetUserInfo of
// the account itself. Thread-safe.
#include "Signature.h"

#include <QJsonObject>
#include <QString>

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace zqs {

class AccountProfiles {
 public:
  struct Profile {
    qint64 userId = 0;
    QString nickname;
    QString description;
    QString email;
    bool emailVerified = false;
    qint64 sex = 0;  // 1 male, 2 female, 0 not given
    QString birthday;
    QString areaIds;
    qint64 receiveLetter = 1;
    std::map<int, QString> bound;  // platform (1 QQ, 2 Weibo, 3 WeChat) → its nickname
  };

  void open(const std::string& token, Profile start);
  bool isAccount(const std::string& token) const;

  std::optional<QJsonObject> answer(const std::string& service, const std::string& action, const Params& params);
  void amend(const std::string& service, const std::string& action, const Params& params, QJsonObject& reply) const;
  static bool amends(const std::string& service, const std::string& action);

  // What the account's record holds for its missions.
  bool profileComplete(const std::string& token) const;  // nickname, gender and signature
  bool socialBound(const std::string& token) const;      // at least one platform

 private:
  QJsonObject record(const Profile& p, qint64 userState) const;
  QJsonObject edit(Profile& p, const Params& params);
  QJsonObject bind(const std::string& token, Profile& p, const Params& params);
  static qint64 stateOf(const Profile& p, qint64 others);

  mutable std::mutex m_mutex;
  std::map<std::string, Profile> m_profiles;  // session token → record
};

}  // namespace zqs
