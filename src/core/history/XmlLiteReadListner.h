// What the XML reader tells about its progress: reading begins and ends, an element opens
// and closes. The base class does nothing; the program installs no other listener.
#pragma once

namespace vonnet {

class XmlNode;

class XmlLiteReadListner {
  public:
    virtual ~XmlLiteReadListner() = default;

    virtual void OnReadBegin() {}
    // The node holds the element's name and attributes, not yet its text or children.
    virtual void OnElementStart(XmlNode& /*node*/) {}
    virtual void OnElementEnd(XmlNode& /*node*/) {}
    // The document has been read (also when reading stopped at a syntax error).
    virtual void OnReadEnd() {}
};

}  // namespace vonnet
