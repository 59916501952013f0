#pragma once
// The user session as far as the request layer reads it: the active user's id and the
// session token. The id lives in the user defaults ("userId"); the token lives only in the
// secure item store, behind token() / setToken().
#include <QString>

namespace zq {

inline constexpr qint64 kAnonymousUserId = -10000;

inline constexpr const char* kLoginUserWillChangeNotice = "LoginUserWillChangeNotice";
inline constexpr const char* kAutoLoginNotice = "AutoLoginNotice";

class ZQUserManager {
 public:
  static ZQUserManager& shareUserManager();

  // The active user's id: the stored "userId", -10000 (anonymous) when none is stored.
  qint64 activeUserId() const;
  void setActiveUserId(qint64 userId);
  bool clientIsLogin() const { return activeUserId() != kAnonymousUserId; }

  // The session token of the active user; empty when there is none. Any thread.
  QString token() const;
  // An empty token removes the stored one.
  void setToken(const QString& token);
};

}  // namespace zq
