#pragma once
// Fixture lookup for "/zzharu/<service>/<Action>.action".
//
// The reply of an action is the file <fixtures>/<service>/<Action>.json. A fixture may be
// keyed by request parameters: <Action>.<key>-<value>[.<key>-<value>...].json answers only
// requests that carry every one of those parameters with exactly that value (the value
// after the first "-", so "fid--6000" means fid = -6000). Of the files that match, the one
// with the most pairs wins; among equals, the first by name. So ClientGetBookResource.json
// answers any page and ClientGetBookResource.bookId-101.pageNum-2.json page 2 of book 101.
//
// File names are never built from request text: the folder is listed and compared.
#include "Signature.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zqs {

// True for the names accepted as <service> and <Action>: letters, digits and "_".
bool isPlainName(const std::string& name);

// `pairs`, when given, receives the number of key pairs of the fixture found (0: the plain
// <Action>.json).
std::optional<std::filesystem::path> findFixture(const std::filesystem::path& root, const std::string& service,
                                                 const std::string& action, const Params& params,
                                                 size_t* pairs = nullptr);

}  // namespace zqs
