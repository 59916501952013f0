#pragma once
// The pictures the account forms name (action button backgrounds, the partner-login
// icons): placeholder art at the sizes the forms lay them out, registered once.
namespace zq {

void registerLoginArt();

}  // namespace zq
