#pragma once
// The client's identification: the User-Agent text and the version, shared by every
// request maker of the client.
#include <QString>

namespace zq {

// "iOS<system version>/zzharu/Apple/<model>/ch_AppStore/<version>/<device type>".
QString getZZClientInfo();
// The app's short version.
QString getZZClientVersion();

}  // namespace zq
