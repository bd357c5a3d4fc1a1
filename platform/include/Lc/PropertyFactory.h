// Makes free-standing properties, such as the value a block search looks for.
#pragma once
#include "LcI/IProperty.h"

namespace Lc {
namespace Eng {

class PropertyFactory {
public:
    // A new text property with no name; the caller owns its one reference.
    static LcI::IProperty* CreateStringProperty(const Port::StringBase<char>& value,
                                                bool persistent);
    static LcI::IProperty* CreateNamedStringProperty(const Port::StringBase<char>& name,
                                                     const Port::StringBase<char>& value,
                                                     bool persistent);
};

} // namespace Eng
} // namespace Lc
