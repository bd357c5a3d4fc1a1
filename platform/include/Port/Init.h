// Load-time guards that each unit of a component library constructs before using the
// platform; they only make sure the platform's process-wide state exists.
#pragma once

namespace Port {
class FileInit {
public:
    FileInit();
};
class PathListInit {
public:
    PathListInit();
};
} // namespace Port

namespace CitP {
class InstanceTableInit {
public:
    InstanceTableInit();
};
class FactoryInit {
public:
    FactoryInit();
};
} // namespace CitP
