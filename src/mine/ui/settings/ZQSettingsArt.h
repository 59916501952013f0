#pragma once
// The pictures of the settings and help screens that no other table draws: the head
// view's login, register and switch-account faces, the report form's reason arrow and the
// about page's icon; the form buttons, bubbles, arrows and check marks they also show come
// from the tables that draw them (registered here too). Idempotent.
namespace zq {
void registerSettingsArt();
}
