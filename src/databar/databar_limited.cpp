// Placeholder: filled in by the encoder's own work.
