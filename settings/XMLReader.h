// Builds a document tree from the bytes of an XML file.
#pragma once

#include "settings/XMLNode.h"

#include <string>

namespace XMLIniFiles {

// Takes UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order mark, and files that
// declare ISO-8859-1. Raises TDocumentError, naming Source, for anything but a well-formed
// document with one element; document type declarations are refused. Whitespace-only text is
// dropped from elements that hold elements.
TXMLNode::TNodeRef ParseXMLDocument(std::string Bytes, const std::wstring& Source);

}  // namespace XMLIniFiles
