# Image coding: target_sources(pelorin_core PRIVATE ...)
