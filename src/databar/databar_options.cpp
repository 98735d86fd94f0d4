// Placeholder: the options text's reading.
