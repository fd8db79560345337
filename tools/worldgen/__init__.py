"""The worlds' object templates, one module per world, and the kit they are built from."""
