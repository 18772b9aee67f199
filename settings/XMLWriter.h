// Writes a document tree as the bytes of an XML file: UTF-8 without a byte-order mark, the
// declaration and then each top-level node on a line of its own, every line ended by LF.
#pragma once

#include "settings/XMLNode.h"

#include <string>

namespace XMLIniFiles {

// Raises TDocumentError when a node holds text that UTF-8 cannot encode (a lone surrogate).
std::string SerializeXMLDocument(const TXMLNode& Document);

}  // namespace XMLIniFiles
