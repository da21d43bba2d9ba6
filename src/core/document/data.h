#pragma once

#include "core/document/record_stream.h"
#include "core/document/xml_writer.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace taviro {

// The base of every data object that the save/load engine drives.
class TData {
public:
    TData() = default;
    TData(const TData&) = default;
    TData& operator=(const TData&) = default;
    virtual ~TData() = default;

    // Position in the save/load order: lower values are saved and loaded first.
    int Priority = 0;

    // Returns the object to its empty state.
    virtual void Clear() = 0;
    // Writes the object's elements under the document's root element.
    virtual void SaveToXML(XmlWriter& out) = 0;
    // Reads the object from the document; fileVersion is the root's "file_version".
    virtual void LoadFromXML(pugi::xml_node root, const std::string& fileVersion) = 0;
    // The lists of records that a load hands straight to this object, before LoadFromXML, instead
    // of through the element tree; LoadFromXML reads from the tree whatever did not come that way.
    virtual std::vector<StreamedList> StreamedLists() { return {}; }

    // A load reads into fresh objects and replaces the open ones only when the whole file was
    // read, so a damaged file never leaves half a document. CreateForLoad gives the object to read
    // into, carrying what a load keeps from before (nullptr: the object keeps nothing in the
    // document and takes no part in loading); TakeLoaded then takes its content over.
    virtual std::unique_ptr<TData> CreateForLoad() const = 0;
    virtual void TakeLoaded(TData& loaded) = 0;

    // Called once the document was written completely and put in place.
    virtual void AfterSave() {}
};

} // namespace taviro
