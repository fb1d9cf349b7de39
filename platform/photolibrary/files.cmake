# The folder-backed photo library: target_sources(pelorin_core PRIVATE ...)
