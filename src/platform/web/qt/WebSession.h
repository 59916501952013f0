#pragma once
// What every real web view shares: one engine profile (kept in memory, not on disk),
// whose requests carry the "UserAgent" user default and pass the net layer's
// UrlInterceptors (the carrier proxy), so one registry decides every rewrite.
class QWebEngineProfile;
class QString;

namespace zq::web {

class WebSession {
 public:
  // The shared profile, made on first use (main thread).
  static QWebEngineProfile* profile();
  // The engine's own user agent, before the app's default is applied.
  static QString engineUserAgent();
  // Sets the profile's user agent from the "UserAgent" user default (the engine's own
  // when the default is unset or empty) and answers it.
  static QString applyUserAgent();
  // Deletes every cookie and the HTTP cache (nothing before the profile is made).
  static void clearCookiesAndCache();
};

}  // namespace zq::web
