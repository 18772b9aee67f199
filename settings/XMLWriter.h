// Writes a document tree as the bytes of an XML file: UTF-8 without a byte-order mark, the
// declaration and then each top-level node on a line of its own, every line ended by LF.
#pragma once

#include "settings/ByteSink.h"
#include "settings/XMLNode.h"

#include <string>

namespace XMLIniFiles {

// Hands the bytes to Sink in pieces of some tens of kilobytes, so a large document is never
// held twice. Raises TDocumentError for a document without an element, before Sink has any
// bytes, and when a node holds text that UTF-8 cannot encode (a lone surrogate, which the node
// builders refuse); Sink may then have had a part of the bytes.
void SerializeXMLDocument(const TXMLNode& Document, const TByteSink& Sink);
std::string SerializeXMLDocument(const TXMLNode& Document);

}  // namespace XMLIniFiles
